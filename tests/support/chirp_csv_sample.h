#pragma once
// A channel list as CHIRP writes its CSV files (all 21 columns, Power in watts, "#" lines),
// with rows this radio takes as they are, rows it takes with values changed to fit, and rows
// it cannot hold. Records: 1 and 8 are comments, 2 the header, channel rows from record 3.
//   record 3  Location 1   name of 9 characters, "-" 0.6 MHz, Tone 100.0, FM, 5.0W
//   record 4  Location 2   name of 9 characters, split to 147.0, TSQL 123.0, NFM, 12.5 kHz, S, 1.0W
//   record 5  Location 3   Duplex off, 6.25 kHz
//   record 6  Location 4   "+" 0.6 MHz, DTCS 754 RN, NFM, 12.5 kHz
//   record 7  Location 5   Cross Tone->DTCS (67.0 out, 411 NR in), 6.25 kHz, S, 2.5W
//   record 9  Location 6   AM at 121.5 MHz (refused: Frequency, Mode)
//   record 10 Location 250 (refused)
//   record 11 Location 7   146.523 MHz off the raster, TStep 15, 50W (adjusted)
//   record 12 Location 8   446.00625 MHz (refused)
//   record 13 Location 9   52.525 MHz (refused)
//   record 14 Location 10  TSQL-R (refused)
//   record 15 Location 11  WFM (refused)
namespace pq::test {

inline constexpr const char* kChirpWrittenCsv =
    "# exported from another radio\r\n"
    "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity,RxDtcsCode,CrossMode,"
    "Mode,TStep,Skip,Power,Comment,URCALL,RPT1CALL,RPT2CALL,DVCODE\r\n"
    "1,REPEATER1,146.940000,-,0.600000,Tone,100.0,88.5,023,NN,023,Tone->Tone,FM,5.00,,5.0W,,,,,\r\n"
    "2,SPLITCHAN,146.520000,split,147.000000,TSQL,88.5,123.0,023,NN,023,Tone->Tone,NFM,12.50,S,1.0W,note,,,,\r\n"
    "3,RXONLY,162.550000,off,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,FM,6.25,,5.0W,,,,,\r\n"
    "4,DCS,145.500000,+,0.600000,DTCS,88.5,88.5,754,RN,023,Tone->Tone,NFM,12.50,,1.0W,,,,,\r\n"
    "5,CROSS,146.000000,,0.000000,Cross,67.0,88.5,023,NR,411,Tone->DTCS,FM,6.25,S,2.5W,,,,,\r\n"
    "# a comment between rows\r\n"
    "6,AIRBAND,121.500000,,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,AM,25.00,,5.0W,,,,,\r\n"
    "250,FAR,146.550000,,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,FM,5.00,,5.0W,,,,,\r\n"
    "7,ODDSTEP,146.523000,,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,FM,15.00,,50W,,,,,\r\n"
    "8,UHF,446.006250,,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,NFM,6.25,,0.5W,,,,,\r\n"
    "9,SIXM,52.525000,,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,FM,5.00,,5.0W,,,,,\r\n"
    "10,REVTSQL,146.600000,,0.000000,TSQL-R,88.5,88.5,023,NN,023,Tone->Tone,FM,5.00,,5.0W,,,,,\r\n"
    "11,WIDE,146.700000,,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,WFM,5.00,,5.0W,,,,,\r\n";

}  // namespace pq::test
