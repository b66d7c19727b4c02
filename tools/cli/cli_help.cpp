/*
 * Holds the English and Chinese help texts of the command-line tool and the window program as
 * tables of CommandHelp and OptionHelp, and renders those tables three ways: wrapped terminal
 * help, roff man pages and a bash completion script. Each Text is an English and Chinese pair
 * picked with In(lang); the roff code treats lang 2 as Chinese. Commands() builds the command
 * table on first use. The help printers, the man page and the completion script all walk that
 * table together with kRadioOptions and kCommon, so an option added to a table appears in every
 * output. An option's last field ("file", "port" or a list of words) decides only how the shell
 * completes its value.
 */
#include "cli_help.h"

#include <algorithm>
#include <set>

namespace pq::help {

namespace {

// ---- the texts ----

const Text kStandardExit = {"0 success, 1 the radio or a file failed (including a failed verify), 2 usage error.",
                            "0 成功；1 对讲机或文件出错（包括校验失败）；2 用法错误。"};

// Options that every command's list ends with, through Join. The fifth field of --lang, "en zh",
// is the word list the completion script offers for its value.
const std::vector<OptionHelp> kCommon = {
    {nullptr, "--lang", "en|zh", {"language of the messages and of this help (default: from the locale)",
                                  "消息和本帮助的语言（默认：由区域设置决定）"}, "en zh"},
    {"-q", "--quiet", nullptr, {"no progress bar and no completion messages", "不显示进度条和完成消息"}},
    {"-h", "--help", nullptr, {"this help", "显示本帮助"}},
};

// Options that choose the radio connection, placed first in the option lists of read, write and
// identify. The trailing "port" or "file" picks the shell helper that completes the option's
// value.
const std::vector<OptionHelp> kRadioChoice = {
    {nullptr, "--port", "PORT",
     {"the serial port: a device path (/dev/ttyUSB0, ./ports/radio), a port's bare name (ttyUSB0) or the port "
      "number as the program lists ports (1 = the first); without --port or --virtual the program's stored port "
      "is used",
      "串口：设备路径（/dev/ttyUSB0、./ports/radio）、端口名（ttyUSB0）或程序列出的端口号（1 = 第一个）；"
      "不给 --port 和 --virtual 时使用程序保存的端口"},
     "port"},
    {nullptr, "--virtual", "FILE",
     {"a virtual radio in this process, its memory kept in FILE (16384 bytes; a missing FILE starts a radio with "
      "a few channels)",
      "使用本进程内的虚拟对讲机，其存储保存在 FILE 中（16384 字节；FILE 不存在时从带几个信道的对讲机开始）"},
     "file"},
    {nullptr, "--trace", "FILE",
     {"write every byte sent to and received from the radio to FILE, with timestamps (hex and ASCII, one exchange "
      "a line), also when the command fails",
      "把发往对讲机和从对讲机收到的每个字节连同时间写入 FILE（十六进制和 ASCII，每次往来一行），命令失败时也写"},
     "file"},
};

// Shared by read and write, so both commands show the same wording and get the same completion
// entry.
const OptionHelp kRetries = {
    nullptr, "--retries", "N",
    {"answer Retry N times when the radio stops answering (default 0: give up at once); a backup read, the write "
     "and the verify read each have N of their own. Each Retry first waits for the line to fall quiet, longer each "
     "time (0.3, 0.6, 1.2 s, ...), so a few Retries outlast a stall of seconds",
     "对讲机不再应答时自动重试 N 次（默认 0：立即放弃）；备份读取、写入和校验读取各有 N 次。每次重试前先等线路安静下来，"
     "一次比一次久（0.3、0.6、1.2 秒……），所以几次重试就能熬过几秒钟的停顿"}};

// --factory means something different for each command, so each command builds its own entry with
// its own text. The entry has no argument, so the completion script gives it no value case.
OptionHelp FactoryOption(const char* en, const char* zh) { return {nullptr, "--factory", nullptr, {en, zh}}; }

// Concatenates the groups in the order given and keeps duplicates; that order is the order of the
// options in help and in completion. For example, Join({kRadioChoice, {a, b}, kCommon}) yields 3 +
// 2 + 3 = 8 entries.
std::vector<OptionHelp> Join(std::initializer_list<std::vector<OptionHelp>> groups) {
    std::vector<OptionHelp> out;
    for (const auto& g : groups) out.insert(out.end(), g.begin(), g.end());
    return out;
}

// A function-local static is initialized when control first reaches it, so the vectors it copies
// (kRadioChoice, kRetries, kCommon) are already built. It is returned by reference, so pointers
// from FindCommandHelp and spans from CommandHelps stay valid for the life of the program.
const std::vector<CommandHelp>& Commands() {
    // Each entry holds, in order, the word, the arguments, the summary, the description, the
    // options, the radioOptions flag and the exit-status text. The order of the entries is the
    // order of the command list in help, the man page and the completion words. The flag is true
    // for read, write, identify and virtual-radio, which also get kRadioOptions in their help and
    // completion. diff carries its own exit text, which ToolManPage looks up by name.
    static const std::vector<CommandHelp> commands = {
        {"read", "[options] OUT.dat",
         {"read the radio into a data file pair", "把对讲机读入数据文件对"},
         {"Reads the radio's configuration into the data file pair OUT.dat and OUT.fre (and OUT.ted with "
          "--factory). Files are written only after a successful read.",
          "把对讲机的配置读入数据文件对 OUT.dat 和 OUT.fre（使用 --factory 时还有 OUT.ted）。只有读取成功后才写文件。"},
         Join({kRadioChoice,
               {kRetries,
                {nullptr, "--image", "FILE",
                 {"also save the 16384-byte memory image as read (- for standard output)",
                  "同时保存读到的 16384 字节存储映像（- 表示标准输出）"}, "file"},
                {nullptr, "--verify", nullptr,
                 {"read everything twice and take a block only when two reads of it agree (blocks that differ are "
                  "read again); the radio's checksum alone can miss a lost byte followed by a repeated one",
                  "全部读两遍，某个数据块只有两次读到的内容一致才采用（不一致的块重读）；仅靠对讲机的校验和，"
                  "可能发现不了丢失一个字节又重复一个字节的情况"}},
                FactoryOption("factory test-data mode: read the 16 tuning bytes too",
                               "工厂测试数据模式：同时读取 16 个调校字节")},
               kCommon}),
         true, kStandardExit},
        {"write", "[options] IN.dat",
         {"write a data file pair to the radio", "把数据文件对写入对讲机"},
         {"Writes the data file pair IN.dat and IN.fre to the radio.", "把数据文件对 IN.dat 和 IN.fre 写入对讲机。"},
         Join({kRadioChoice,
               {kRetries,
                {nullptr, "--verify", nullptr,
                 {"read the radio back afterwards and compare every byte written",
                  "写入后再读回对讲机，逐字节比较写入的内容"}},
                {nullptr, "--backup", "FILE",
                 {"first read the radio and save its memory image to FILE (- for standard output)",
                  "先读取对讲机，把它的存储映像保存到 FILE（- 表示标准输出）"}, "file"},
                {nullptr, "--changes-only", nullptr,
                 {"first read the radio, then write only the blocks that differ (the radio ends as a full write "
                  "leaves it; --verify then reads back only those blocks)",
                  "先读取对讲机，然后只写入不同的数据块（对讲机最终与完整写入的结果相同；--verify 只读回这些块）"}},
                {nullptr, "--check-reads", nullptr,
                 {"the read before the write (--backup, --changes-only) reads everything twice, as read --verify "
                  "does",
                  "写入之前的读取（--backup、--changes-only）像 read --verify 那样全部读两遍"}},
                FactoryOption("factory test-data mode: write the tuning bytes of IN.ted too",
                               "工厂测试数据模式：同时写入 IN.ted 中的调校字节")},
               kCommon}),
         true, kStandardExit},
        {"identify", "[options]",
         {"show the radio's identification and identity record", "显示对讲机的识别信息和身份记录"},
         {"Prints the radio's model, band, version, feature bits, killed and stunned state and its identity record.",
          "显示对讲机的型号、频段、版本、功能位、遥毙和遥晕状态以及身份记录。"},
         Join({kRadioChoice,
               {{nullptr, "--json", nullptr, {"machine-readable output", "输出机器可读的 JSON"}}},
               kCommon}),
         true, kStandardExit},
        {"show", "[options] IN.dat",
         {"print a data file pair", "显示数据文件对"},
         {"Prints the channel list as the main window's grid shows it, the FM list and every settings record, "
          "labelled in the language of the messages.",
          "按主窗口表格的样子显示信道列表、调频收音列表和每个设置记录，标签使用消息的语言。"},
         Join({{{nullptr, "--json", nullptr,
                 {"the whole configuration as JSON with readable values (MHz, tones, option names; see the README "
                  "for the schema)",
                  "以 JSON 输出整个配置，数值可读（MHz、亚音、选项名称；格式见 README）"}},
                {nullptr, "--raw", nullptr,
                 {"with --json: every field of every record as stored, record by record",
                  "与 --json 一起使用：按记录输出每个字段的存储值"}},
                FactoryOption("include the tuning bytes of IN.ted", "包括 IN.ted 中的调校字节")},
               kCommon}),
         false, kStandardExit},
        {"decode", "[options] IMAGE OUT.dat",
         {"memory image -> data file pair", "存储映像 -> 数据文件对"},
         {"Decodes a 16384-byte memory image (- for standard input) into the data file pair, as a read does.",
          "像读取对讲机那样，把 16384 字节的存储映像（- 表示标准输入）解码为数据文件对。"},
         Join({{{nullptr, "--band", "0|1",
                 {"band of the data file (default: the image's identity record, else 1 = 136 - 174 MHz)",
                  "数据文件的频段（默认：取自映像的身份记录，否则为 1 = 136 - 174 MHz）"}, "0 1"},
                FactoryOption("take the tuning bytes from the image's first 16 bytes (OUT.ted)",
                               "从映像的前 16 个字节取调校字节（OUT.ted）")},
               kCommon}),
         false, kStandardExit},
        {"encode", "[options] IN.dat IMAGE",
         {"data file pair -> memory image", "数据文件对 -> 存储映像"},
         {"Encodes the data file pair into a 16384-byte memory image (- for standard output), as a write does. The "
          "file's band goes into the image's identity record, where decode finds it.",
          "像写入对讲机那样，把数据文件对编码为 16384 字节的存储映像（- 表示标准输出）。文件的频段写入映像的身份记录，"
          "decode 从那里取回。"},
         Join({{FactoryOption("put the tuning bytes of IN.ted in the image's first 16 bytes",
                               "把 IN.ted 中的调校字节放在映像的前 16 个字节")},
               kCommon}),
         false, kStandardExit},
        {"virtual-radio", "--pty [options]",
         {"serve a virtual radio on a pseudo-terminal", "在伪终端上提供虚拟对讲机"},
         {"Serves a virtual radio on a pseudo-terminal: prints the device to open, then answers until interrupted "
          "(Ctrl+C).",
          "在伪终端上提供虚拟对讲机：先显示要打开的设备，然后一直应答，直到被中断（Ctrl+C）。"},
         Join({{{nullptr, "--pty", nullptr, {"serve on a new pseudo-terminal", "在新的伪终端上提供服务"}},
                {nullptr, "--memory", "FILE",
                 {"memory image, loaded at start and saved at exit (a missing FILE starts a radio with a few "
                  "channels)",
                  "存储映像，启动时读入，退出时保存（FILE 不存在时从带几个信道的对讲机开始）"}, "file"},
                {nullptr, "--paced", nullptr,
                 {"take the cable's time for every byte (9600 baud)", "每个字节都按电缆的速度（9600 波特）发送"}},
                {nullptr, "--link", "PATH",
                 {"also make PATH a symbolic link to the device", "同时创建指向该设备的符号链接 PATH"}, "file"}},
               kCommon}),
         true, kStandardExit},
        {"new", "[options] OUT.dat",
         {"a new configuration, as File > New makes it", "新建配置，与“文件 > 新建”相同"},
         {"Writes a new configuration as File > New makes it (the defaults and the factory initial file's settings) "
          "to the data file pair OUT.dat and OUT.fre.",
          "把与“文件 > 新建”相同的新配置（默认值和工厂初始文件的设置）写入数据文件对 OUT.dat 和 OUT.fre。"},
         Join({{{nullptr, "--band", "0|1",
                 {"its band: 0 = 144 - 147 MHz, 1 = 136 - 174 MHz (default 1)",
                  "频段：0 = 144 - 147 MHz，1 = 136 - 174 MHz（默认 1）"}, "0 1"}},
               kCommon}),
         false, kStandardExit},
        {"diff", "[options] A.dat B.dat",
         {"the fields that differ between two data files", "列出两个数据文件之间不同的字段"},
         {"Lists every field that differs between two data file pairs, as \"Record/Field: value in A -> value in "
          "B\"; channels are matched by their number.",
          "列出两个数据文件对之间每个不同的字段，格式为“记录/字段: A 中的值 -> B 中的值”；信道按编号对应。"},
         Join({{{nullptr, "--json", nullptr,
                 {"the differences as JSON (see the README for the schema)", "以 JSON 输出差异（格式见 README）"}},
                {nullptr, "--raw", nullptr,
                 {"compare every field as stored rather than the readable values",
                  "比较每个字段的存储值，而不是可读的值"}},
                FactoryOption("compare the tuning bytes of the .ted files too", "同时比较 .ted 文件中的调校字节")},
               kCommon}),
         false,
         {"0 the files are equal, 1 they differ, 2 an error (a missing or bad file, a usage error).",
          "0 两个文件相同；1 不同；2 出错（文件缺失或损坏、用法错误）。"}},
        {"print", "[options] IN.dat --pdf OUT.pdf",
         {"the printed report of a data file pair as PDF", "把数据文件对的打印报表输出为 PDF"},
         {"Writes the printed configuration report of the data file pair IN.dat and IN.fre to a PDF file (A4), as "
          "the program's print dialog does.",
          "像程序的打印对话框那样，把数据文件对 IN.dat 和 IN.fre 的配置报表写入 PDF 文件（A4）。"},
         Join({{{nullptr, "--pdf", "FILE",
                 {"the PDF file to write (- for standard output)", "要写入的 PDF 文件（- 表示标准输出）"}, "file"},
                {nullptr, "--sections", "LIST",
                 {"the sections, comma-separated: channels, options, dtmf, 2tone, 5tone, book, embedded, alert "
                  "(default: all)",
                  "要打印的部分，用逗号分隔：channels、options、dtmf、2tone、5tone、book、embedded、alert（默认：全部）"},
                 "all channels options dtmf 2tone 5tone book embedded alert"}},
               kCommon}),
         false, kStandardExit},
        {"export-csv", "[options] IN.dat OUT.csv",
         {"the channels as a CSV file", "把信道导出为 CSV 文件"},
         {"Writes channels 1..199 of the data file pair to a CSV file (- for standard output) that CHIRP and "
          "spreadsheets read: CHIRP's columns (Location, Name, Frequency, Duplex, Offset, Tone, ..., Power in "
          "watts), sorted by Location, then this radio's own fields in columns of their own, so that import-csv "
          "reads the file back unchanged.",
          "把数据文件对中的信道 1..199 写入 CHIRP 和电子表格都能读的 CSV 文件（- 表示标准输出）：先是 CHIRP 的列"
          "（Location、Name、Frequency、Duplex、Offset、Tone……，Power 以瓦为单位），按 Location 排序，其后是本机特有"
          "字段各占一列，因此 import-csv 能原样读回。"},
         Join({{{nullptr, "--with-vfo", nullptr,
                 {"also write the VFO channel, as Location 0 (CHIRP takes it as an ordinary memory)",
                  "同时把 VFO 信道写为 Location 0（CHIRP 会把它当作普通存储信道）"}}},
               kCommon}),
         false, kStandardExit},
        {"import-csv", "[options] IN.csv --into BASE.dat OUT.dat",
         {"a CSV file's channels put into a data file", "把 CSV 文件中的信道导入数据文件"},
         {"Puts the channels of a CSV file (- for standard input; as CHIRP writes it, or as export-csv writes it) "
          "into the configuration of BASE.dat and writes the result to OUT.dat: each row goes to the channel of its "
          "Location (1..199), a row without a frequency deletes it, other channels stay; into a channel in use, a "
          "field the file has no column for keeps its value. Values changed to fit the radio (a name cut to 7 "
          "characters, a step or frequency off the radio's raster) are listed. A row the radio cannot hold "
          "(outside the band, AM, Location 0 or above 199, ...) is refused, named by row and column; then nothing "
          "is written and the exit status is 1, unless --skip-invalid is given.",
          "把 CSV 文件（- 表示标准输入；CHIRP 写的或 export-csv 写的）中的信道放入 BASE.dat 的配置，结果写入 OUT.dat："
          "每行放入其 Location 的信道（1..199），没有频率的行删除该信道，其他信道保持不变；放入已使用的信道时，文件中"
          "没有对应列的字段保持原值。为适合本机而改动的值（名称截为 7 个字符、步进或频率不在本机的频率栅格上）会列出。"
          "本机无法容纳的行（超出频段、AM、Location 为 0 或大于 199……）被拒绝，并按行和列指明；此时不写任何文件，"
          "退出码为 1，除非给出 --skip-invalid。"},
         Join({{{nullptr, "--into", "BASE.dat",
                 {"the data file pair the channels go into (required)", "信道要放入的数据文件对（必须给出）"}, "file"},
                {nullptr, "--skip-invalid", nullptr,
                 {"import the rows that can be imported, list each refused row with its reason on standard error, "
                  "and exit 0",
                  "导入可以导入的行，把每个被拒绝的行及原因列在标准错误上，退出码为 0"}},
                {nullptr, "--renumber", "FIRST",
                 {"place the rows in file order from channel FIRST (1..199) instead of by Location (for files that "
                  "number from 0)",
                  "不按 Location，而按文件中的顺序从信道 FIRST（1..199）起依次放置（用于从 0 开始编号的文件）"}},
                {nullptr, "--with-vfo", nullptr,
                 {"the row at Location 0 is the VFO channel", "Location 为 0 的行是 VFO 信道"}}},
               kCommon}),
         false, kStandardExit},
        {"channels", "[options] IN.dat OUT.dat",
         {"sort, insert, delete or move channels", "排序、插入、删除或移动信道"},
         {"Changes the channel list of the data file pair IN.dat and IN.fre as the program's channel grid does and "
          "writes the result to OUT.dat. Every channel keeps all its fields; the settings that name a channel (the "
          "alert's emergency channel, the scan's priority channels, the power-on channel) follow it to its new "
          "number, and one that named a deleted channel names the last channel of the list instead. Give one of "
          "--sort, --insert, --remove or --move. A refused change exits with 1 and writes nothing.",
          "像程序的信道表格那样修改数据文件对 IN.dat 和 IN.fre 的信道列表，结果写入 OUT.dat。每个信道保留全部字段；"
          "引用信道的设置（告警的紧急信道、扫描的优先信道、开机信道）跟随信道到新的编号，引用已删除信道的设置改为列表中"
          "的最后一个信道。给出 --sort、--insert、--remove 或 --move 之一。被拒绝的修改以 1 退出，不写任何文件。"},
         Join({{{nullptr, "--sort", "KEY[,KEY...]",
                 {"sort by these keys, the first deciding: rx, tx, name, decode, encode, bandwidth, step, "
                  "signalling, shift, offset, scan-skip, busy-lock, tx-inhibit, reverse, talkaround, compander, "
                  "squelch; the channels take the numbers they held",
                  "按这些键排序，第一个键优先：rx、tx、name、decode、encode、bandwidth、step、signalling、shift、offset、"
                  "scan-skip、busy-lock、tx-inhibit、reverse、talkaround、compander、squelch；信道使用它们原来占有的编号"},
                 "rx tx name decode encode bandwidth step signalling shift offset scan-skip busy-lock tx-inhibit "
                 "reverse talkaround compander squelch"},
                {nullptr, "--range", "A-B",
                 {"with --sort: only the channels A to B (default: 1-199)", "与 --sort 一起使用：只排信道 A 到 B（默认 1-199）"}},
                {nullptr, "--descending", nullptr,
                 {"with --sort: largest first (channels without the value stay last)",
                  "与 --sort 一起使用：从大到小（没有该值的信道仍排在最后）"}},
                {nullptr, "--insert", "N",
                 {"an empty channel at N; channels N to 198 move one down (refused while channel 199 is in use)",
                  "在 N 处插入空信道；信道 N 到 198 下移一位（信道 199 已使用时拒绝）"}},
                {nullptr, "--remove", "N[-M]",
                 {"delete channels N to M; the channels after them move up", "删除信道 N 到 M；其后的信道上移"}},
                {nullptr, "--move", "A[-B]",
                 {"with --to N: channels A to B moved to start at N; the channels between make room",
                  "与 --to N 一起使用：把信道 A 到 B 移到从 N 开始的位置；中间的信道让出位置"}},
                {nullptr, "--to", "N", {"where --move puts the channels", "--move 把信道放到的位置"}}},
               kCommon}),
         false, kStandardExit},
    };
    // The same vector object on every call.
    return commands;
}

// Options of the virtual radio. A command's help shows them after its own options only when its
// radioOptions flag is set, and the man page prints them once in a section of their own. Of these
// options, only --band has a completion word list.
const std::vector<OptionHelp> kRadioOptions = {
    {nullptr, "--model", "TEXT", {"model the radio reports (WD-357)", "对讲机报告的型号（WD-357）"}},
    {nullptr, "--band", "N", {"band code (1 = 136 - 174 MHz, 0 = 144 - 147 MHz)", "频段代码（1 = 136 - 174 MHz，0 = 144 - 147 MHz）"}, "0 1"},
    {nullptr, "--firmware", "TEXT", {"firmware version the radio reports (V100)", "对讲机报告的固件版本（V100）"}},
    {nullptr, "--features", "N", {"feature byte (bit 7 5-Tone, 6 2-Tone, 5 DTMF, 4 fourth)", "功能字节（位 7 五音，6 二音，5 DTMF，4 第四功能）"}},
    {nullptr, "--status", "N", {"status byte (bit 0 killed, bit 1 stunned)", "状态字节（位 0 遥毙，位 1 遥晕）"}},
    {nullptr, "--drop", "N", {"the N-th reply is never sent", "第 N 个应答不发送"}},
    {nullptr, "--corrupt", "N", {"the N-th block read reply has a wrong checksum", "第 N 个读块应答的校验和错误"}},
    {nullptr, "--late", "N", {"the N-th reply comes late (by --late-by seconds)", "第 N 个应答延迟（延迟 --late-by 秒）"}},
    {nullptr, "--late-by", "S", {"how late, in seconds", "延迟的秒数"}},
    {nullptr, "--split", "K", {"every reply in K pieces (--gap seconds apart)", "每个应答分成 K 段发送（间隔 --gap 秒）"}},
    {nullptr, "--gap", "S", {"the time between the pieces, in seconds", "各段之间的秒数"}},
    {nullptr, "--send-again", "K", {"every block write is answered \"send again\" K times first", "每个写块请求先回答 K 次“重发”"}},
    {nullptr, "--ack-without-store", "N", {"the N-th block write is acknowledged but not stored", "第 N 个写块请求得到确认但不保存"}},
    {nullptr, "--silent-after", "N", {"the cable is pulled after N block requests", "N 个块请求之后电缆被拔掉"}},
    {nullptr, "--stray-ack", "N", {"a stray acknowledge goes out just before the N-th reply", "第 N 个应答之前多发一个确认"}},
    {nullptr, "--mute-every", "N", {"replies N, 2N, 3N, ... and the K-1 after each are never sent", "第 N、2N、3N……个应答及其后 K-1 个都不发送"}},
    {nullptr, "--mute-for", "K", {"the K of --mute-every (3 by default: one request goes unanswered three times)", "--mute-every 中的 K（默认 3：一个请求三次都无应答）"}},
    {nullptr, "--shift-reply", "N", {"the N-th block read reply loses a byte and repeats a later one of the same value (checksum and length still right)", "第 N 个读块应答丢一个字节、再重复后面一个同值字节（校验和与长度仍然正确）"}},
    {nullptr, "--stall-at", "N", {"the line goes dead at the N-th reply (for --stall-for seconds)", "在第 N 个应答时线路停顿（停 --stall-for 秒）"}},
    {nullptr, "--stall-for", "S", {"how long the line stays dead, in seconds", "线路停顿的秒数"}},
};

// Options of the window program. Only WindowProgramHelp and WindowProgramManPage use this table;
// the completion script does not include it.
const std::vector<OptionHelp> kWindowOptions = {
    {nullptr, "--demo", "FILE",
     {"talk to a built-in virtual radio whose memory is kept in FILE (created with a few channels when missing) "
      "instead of a serial port",
      "不用串口，而与内置的虚拟对讲机通信，其存储保存在 FILE 中（不存在时创建，带几个信道）"}, "file"},
    {nullptr, "--port", "DEVICE",
     {"use this serial device for this run (/dev/ttyUSB0, /dev/serial/by-id/..., a pseudo-terminal such as "
      "/dev/pts/3)",
      "本次运行使用此串口设备（/dev/ttyUSB0、/dev/serial/by-id/...、伪终端如 /dev/pts/3）"}, "port"},
    {nullptr, "--program-dir", "DIR",
     {"take the language and factory files from DIR", "从 DIR 读取语言文件和工厂文件"}, "file"},
    {nullptr, "--version", nullptr, {"the program's version", "显示程序版本"}},
    {"-h", "--help", nullptr, {"this help", "显示本帮助"}},
};

// ---- terminal text ----

// Display columns of UTF-8 text: characters of three bytes or more (CJK) take two.
std::size_t Columns(const std::string& s) {
    // Counts display columns by looking only at each character's lead byte and skipping its
    // continuation bytes, so the input is taken to be valid UTF-8. For example, "ab" gives 2, and
    // "用法" (six bytes, two three-byte characters) gives 4.
    std::size_t w = 0;
    for (std::size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        // Sequence length from the lead byte: below 0x80 one byte, below 0xE0 two, below 0xF0
        // three, otherwise four.
        const std::size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        // Two-byte characters such as accented Latin letters take one column; characters of three
        // bytes or more take two.
        w += n >= 3 ? 2 : 1;
        i += n;
    }
    return w;
}

// Lines of at most `width` columns: English breaks at spaces, Chinese between characters.
std::vector<std::string> Wrap(const std::string& text, std::size_t width) {
    // Splits the text into words, where a word keeps the space before it. For example, "a b"
    // becomes "a" and " b". Each character of three bytes or more is a word of its own, so a line
    // can break between any two CJK characters.
    std::vector<std::string> words;  // a word keeps the space before it
    std::string word;
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        const std::size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        const std::string ch = text.substr(i, n);
        i += n;
        // A space ends the pending word and starts a new one that holds only that space.
        if (ch == " ") {
            if (!word.empty()) words.push_back(word);
            word = " ";
        } else if (n >= 3) {
            if (!word.empty() && word != " ") words.push_back(word);
            words.push_back((word == " " ? " " : "") + ch);
            word.clear();
        } else {
            word += ch;
        }
    }
    // Flushes the last word and drops a trailing lone space.
    if (!word.empty() && word != " ") words.push_back(word);
    // Starts with one empty line, so empty text yields a single empty line, which Paragraphs
    // prints as a blank line.
    std::vector<std::string> lines(1);
    for (const std::string& w : words) {
        // The word without its leading space, used when the word begins a line so that no line
        // starts with a space.
        const std::string bare = w[0] == ' ' ? w.substr(1) : w;
        // Breaks only when the current line is not empty, so a word wider than width still goes on
        // a line by itself and overruns the width. For example, at width 10 the line "abc def" (7
        // columns) plus " ghij" (5) gives 12, which is more than 10, so "ghij" starts a new line.
        if (!lines.back().empty() && Columns(lines.back()) + Columns(w) > width) lines.push_back(bare);
        else lines.back() += lines.back().empty() ? bare : w;
    }
    return lines;
}

// Paragraphs ("\n" separated) wrapped, each line with `indent` before it.
std::string Paragraphs(const std::string& text, std::size_t width, const std::string& indent = {}) {
    // Wraps each paragraph separately, so a "\n" in a text always starts a new line.
    std::string out;
    std::size_t start = 0;
    // The condition uses <= so that a text ending in "\n" yields a final empty paragraph. For
    // example, "a\n" prints "a", then a blank line; "a\nb" prints "a" and "b" and then stops,
    // because start becomes 4, which is more than the size of 3.
    while (start <= text.size()) {
        // find returns npos when no newline is left, and min clamps that to the end of the text,
        // so the last paragraph runs to the end.
        const std::size_t end = std::min(text.find('\n', start), text.size());
        for (const std::string& line : Wrap(text.substr(start, end - start), width)) out += indent + line + "\n";
        start = end + 1;
    }
    return out;
}

// Builds labels such as "-q, --quiet" or "--port PORT" from the optional short name, the long name
// and the optional argument.
std::string OptionLabel(const OptionHelp& o) {
    std::string label = o.shortName ? std::string(o.shortName) + ", " : "";
    label += o.name;
    if (o.argument) label += std::string(" ") + o.argument;
    return label;
}

// Lays out two columns: the label in the first 21 columns, and the text wrapped to the remaining
// 58 columns of a 79-column line.
std::string OptionLines(std::span<const OptionHelp> options, std::int16_t lang) {
    constexpr std::size_t kLabel = 21, kWidth = 79;
    std::string out;
    for (const OptionHelp& o : options) {
        std::string label = "  " + OptionLabel(o);
        const auto lines = Wrap(o.text.In(lang), kWidth - kLabel);
        // If the label plus at least one space does not fit in 21 columns, the label gets a line
        // of its own and the text starts on the next line. For example, "  --retries N" (13) fits,
        // while "  --ack-without-store N" (23) does not. size() counts bytes, which equals columns
        // for the ASCII labels in these tables.
        if (label.size() + 1 > kLabel) {
            out += label + "\n";
            label.clear();
        }
        // After this check the label is at most 20 bytes long, so the padding count below cannot
        // wrap around.
        for (const std::string& line : lines) {
            // Only the first text line carries the label padded to the text column. Clearing the
            // label makes every later line start with 21 spaces instead.
            out += label + std::string(kLabel - label.size(), ' ') + line + "\n";
            label.clear();
        }
    }
    return out;
}

// Headings and sentences shared by the terminal help and the man pages, each as an English and
// Chinese pair.
const Text kUsage = {"usage: ", "用法："};
const Text kOptionsHeading = {"Options:", "选项："};
const Text kRadioOptionsHeading = {"Virtual radio options (with --virtual):", "虚拟对讲机选项（与 --virtual 一起使用）："};
const Text kExitHeading = {"Exit status: ", "退出码："};
const Text kCommandsHeading = {"Commands:", "命令："};
const Text kHelpCommand = {"the options of a command", "显示某个命令的选项"};
// The tool's description, used both in its general help and in the DESCRIPTION section of its man
// page.
const Text kToolSummary = {
    "Reads, writes and inspects PQ-604ZND radios and data files without a window, with the program's own session, "
    "codec and file code. Where a command takes one file that is not a data file pair, - stands for standard "
    "input or output.",
    "不打开窗口，用程序自身的通信、编码和文件代码读取、写入和查看 PQ-604ZND 对讲机及数据文件。命令接受的单个文件"
    "（数据文件对除外）可以用 - 表示标准输入或标准输出。"};
// The window program's description, used in its help and in its man page.
const Text kWindowSummary = {
    "Programming software for the PQ-604ZND VHF FM two-way radio. FILE.dat, when given, is opened at start.",
    "PQ-604ZND 甚高频调频对讲机的编程软件。给出 FILE.dat 时在启动后打开它。"};
const Text kToolOptionsLine = {"Every command also takes --lang, --quiet and --help; pq604znd-cli --version shows "
                               "the version.",
                               "每个命令都接受 --lang、--quiet 和 --help；pq604znd-cli --version 显示版本。"};

// ---- roff ----

std::string Roff(const std::string& text) {
    // Escapes one line of text for roff.
    std::string out;
    // A backslash becomes \e, which prints as a backslash. A hyphen becomes \-, a real minus sign,
    // so that options such as --port copied from the page still work and are not hyphenated.
    for (char c : text) {
        if (c == '\\') out += "\\e";
        else if (c == '-') out += "\\-";
        else out += c;
    }
    // A line starting with a dot or quote would be a request.
    if (!out.empty() && (out[0] == '.' || out[0] == '\'')) out = "\\&" + out;
    // The \& guard only protects the start of the string, so text with several lines has to go
    // through RoffParagraphs, which escapes each line on its own.
    return out;
}

// Splits text at "\n" with the same loop as Paragraphs and escapes each line separately, so the
// guard against a leading dot applies to every line.
std::string RoffParagraphs(const std::string& text) {
    std::string out;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        // Puts .br between lines, which starts a new output line without adding a blank line; the
        // first line gets no .br.
        if (start > 0) out += ".br\n";
        out += Roff(text.substr(start, end - start)) + "\n";
        start = end + 1;
    }
    return out;
}

// Writes one .TP tagged paragraph per option: the line after .TP is the tag (names in bold with
// \fB, the argument in italics with \fI, each switched back with \fR), and the next line is the
// indented text.
std::string RoffOptions(std::span<const OptionHelp> options, std::int16_t lang) {
    std::string out;
    for (const OptionHelp& o : options) {
        out += ".TP\n";
        if (o.shortName) out += "\\fB" + Roff(o.shortName) + "\\fR, ";
        out += "\\fB" + Roff(o.name) + "\\fR";
        if (o.argument) out += " \\fI" + Roff(o.argument) + "\\fR";
        out += "\n" + Roff(o.text.In(lang)) + "\n";
    }
    return out;
}

// Builds the .TH header: the program name in upper case, section 1, an empty date field, the
// version as the source, and the manual title in the chosen language.
std::string RoffHead(const std::string& program, std::int16_t lang) {
    std::string upper = program;
    // Converts ASCII letters to upper case byte by byte; the cast to unsigned char keeps toupper
    // defined for bytes above 0x7F.
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // Chinese has no spaces to stretch: lines are left flush instead of justified.
    return ".TH " + Roff(upper) + " 1 \"\" \"" + Roff(VersionText(kWindowProgramName)) + "\" \"" +
           (lang == 2 ? "用户命令\"\n.ad l\n" : "User Commands\"\n");
}

}  // namespace

// A view of the static table from Commands(), valid for as long as the program runs.
std::span<const CommandHelp> CommandHelps() { return Commands(); }

// Matches the word exactly, in table order. An unknown word gives nullptr, which ToolHelp prints
// as the general help.
const CommandHelp* FindCommandHelp(const std::string& word) {
    for (const CommandHelp& c : Commands())
        if (word == c.word) return &c;
    return nullptr;
}

// Views of namespace-scope vectors, valid for the life of the program.
std::span<const OptionHelp> RadioOptionHelps() { return kRadioOptions; }
std::span<const OptionHelp> WindowProgramOptions() { return kWindowOptions; }

// The program name, a space, then the version from the PQ_VERSION macro.
std::string VersionText(const char* program) { return std::string(program) + " " + PQ_VERSION; }

// With no command given, prints the general help: the usage line, the summary, every command, and
// then the common options and the exit status.
std::string ToolHelp(const CommandHelp* c, std::int16_t lang) {
    if (!c) {
        std::string out = std::string(kUsage.In(lang)) + kToolName + " COMMAND [options] [files]\n" +
                          Paragraphs(kToolSummary.In(lang), 79) + "\n" + kCommandsHeading.In(lang) + "\n";
        std::vector<OptionHelp> list;
        // Turns each command into an option-like entry (the word as the name, the arguments as the
        // argument, the summary as the text), so that OptionLines aligns the command list in the
        // same two columns as options.
        for (const CommandHelp& cmd : Commands())
            list.push_back({nullptr, cmd.word, cmd.arguments, {cmd.summary.en, cmd.summary.zh}});
        // The help command is not in the table, so it is listed here by hand.
        list.push_back({nullptr, "help", "COMMAND", kHelpCommand});
        out += OptionLines(list, lang) + "\n" + Paragraphs(kToolOptionsLine.In(lang), 79) + "\n" +
               Paragraphs(std::string(kExitHeading.In(lang)) + kStandardExit.In(lang), 79);
        return out;
    }
    // The help of one command: the usage line with its arguments, its description, and its own
    // options, which already include kCommon through Join.
    std::string out = std::string(kUsage.In(lang)) + kToolName + " " + c->word + " " + c->arguments + "\n" +
                      Paragraphs(c->description.In(lang), 79) + "\n" + kOptionsHeading.In(lang) + "\n" +
                      OptionLines(c->options, lang);
    // The virtual radio options are shown only for commands that can run one.
    if (c->radioOptions) out += std::string("\n") + kRadioOptionsHeading.In(lang) + "\n" + OptionLines(kRadioOptions, lang);
    // Each command's own exit text, which for diff differs from the standard one.
    out += "\n" + Paragraphs(std::string(kExitHeading.In(lang)) + c->exitStatus.In(lang), 79);
    return out;
}

// The window program's help has no exit-status section.
std::string WindowProgramHelp(std::int16_t lang) {
    return std::string(kUsage.In(lang)) + kWindowProgramName + " [options] [FILE.dat]\n" +
           Paragraphs(kWindowSummary.In(lang), 79) + "\n" + kOptionsHeading.In(lang) + "\n" +
           OptionLines(kWindowOptions, lang);
}

// Chinese when lang is 2; any other value gives the English headings.
std::string ToolManPage(std::int16_t lang) {
    const bool zh = lang == 2;
    std::string out = RoffHead(kToolName, lang);
    // The literal name line already contains \- escapes, so it is not passed through Roff, which
    // would escape the backslashes again.
    out += ".SH " + std::string(zh ? "名称" : "NAME") + "\n" + Roff(kToolName) + " \\- " +
           (zh ? "不用窗口读写和查看 PQ\\-604ZND 对讲机及数据文件" : "read, write and inspect PQ\\-604ZND radios and data files") + "\n";
    out += ".SH " + std::string(zh ? "概要" : "SYNOPSIS") + "\n";
    // One SYNOPSIS entry per command, in table order, each ending with .br.
    for (const CommandHelp& c : Commands())
        out += ".B " + Roff(kToolName) + "\n.B " + Roff(c.word) + "\n" + Roff(c.arguments) + "\n.br\n";
    out += ".B " + Roff(kToolName) + "\n\\fB\\-\\-version\\fR | \\fBhelp\\fR [\\fICOMMAND\\fR]\n";
    out += ".SH " + std::string(zh ? "描述" : "DESCRIPTION") + "\n" + RoffParagraphs(kToolSummary.In(lang));
    out += ".SH " + std::string(zh ? "命令" : "COMMANDS") + "\n";
    for (const CommandHelp& c : Commands()) {
        // One subsection per command. Its title is quoted so that the word and the arguments,
        // which contain spaces, form a single .SS argument.
        out += ".SS \"" + Roff(c.word) + " " + Roff(c.arguments) + "\"\n" + RoffParagraphs(c.description.In(lang));
        out += RoffOptions(c.options, lang);
        out += ".PP\n" + Roff(std::string(kExitHeading.In(lang)) + c.exitStatus.In(lang)) + "\n";
    }
    // Prints the virtual radio options once here rather than under each command, so the
    // per-command sections list only their own options.
    out += ".SH " + std::string(zh ? "虚拟对讲机选项" : "VIRTUAL RADIO OPTIONS") + "\n" +
           Roff(zh ? "与 --virtual 一起用于 read、write、identify，以及 virtual-radio 命令："
                   : "With --virtual on read, write and identify, and on virtual-radio:") +
           "\n" + RoffOptions(kRadioOptions, lang);
    // Depends on a "diff" entry being in Commands(); if it were removed or renamed, the lookup
    // would return nullptr and this line would dereference it.
    out += ".SH " + std::string(zh ? "退出码" : "EXIT STATUS") + "\n" + Roff(kStandardExit.In(lang)) + "\n.br\n" +
           Roff(std::string("diff: ") + FindCommandHelp("diff")->exitStatus.In(lang)) + "\n";
    out += ".SH " + std::string(zh ? "另见" : "SEE ALSO") + "\n.BR " + kWindowProgramName + " (1)\n";
    return out;
}

// Same layout as the tool's page, but with a single synopsis line, the window options and no
// exit-status section.
std::string WindowProgramManPage(std::int16_t lang) {
    const bool zh = lang == 2;
    std::string out = RoffHead(kWindowProgramName, lang);
    out += ".SH " + std::string(zh ? "名称" : "NAME") + "\n" + Roff(kWindowProgramName) + " \\- " +
           (zh ? "PQ\\-604ZND 对讲机编程软件" : "programming software for the PQ\\-604ZND two\\-way radio") + "\n";
    out += ".SH " + std::string(zh ? "概要" : "SYNOPSIS") + "\n.B " + Roff(kWindowProgramName) +
           "\n[\\fIoptions\\fR] [\\fIFILE.dat\\fR]\n";
    out += ".SH " + std::string(zh ? "描述" : "DESCRIPTION") + "\n" + RoffParagraphs(kWindowSummary.In(lang));
    out += ".SH " + std::string(zh ? "选项" : "OPTIONS") + "\n" + RoffOptions(kWindowOptions, lang);
    out += ".SH " + std::string(zh ? "另见" : "SEE ALSO") + "\n.BR " + kToolName + " (1)\n";
    return out;
}

std::string ToolBashCompletion() {
    // Per option: its argument's completion; per command: its options.
    std::set<std::string> takesValue;
    // The text of one shell case arm for each option that takes a value.
    std::string valueCases;
    // Gives each option name only one case arm. When a name appears more than once, its first
    // occurrence decides the completion; for --band that is decode's "0 1".
    std::set<std::string> seen;
    // Options without an argument are flags; they have no value to complete, so they get no case
    // arm.
    auto note = [&](const OptionHelp& o) {
        if (!o.argument || !seen.insert(o.name).second) return;
        takesValue.insert(o.name);
        // "file" and "port" map to the shell helpers, any other non-empty string is a word list
        // for compgen -W, and no string gives an empty reply, so a free value such as N gets no
        // suggestions.
        const std::string kind = o.completion ? o.completion : "";
        std::string action;
        if (kind == "file") action = "_pq604znd_files";
        else if (kind == "port") action = "_pq604znd_ports";
        else if (!kind.empty()) action = "COMPREPLY=($(compgen -W \"" + kind + "\" -- \"$cur\"))";
        else action = "COMPREPLY=()";
        // Each arm returns, so when the cursor is at an option's value, option names are never
        // offered.
        valueCases += "        " + std::string(o.name) + ") " + action + "; return ;;\n";
    };
    std::string commandWords, commandCases;
    for (const CommandHelp& c : Commands()) {
        // Space-separated command words in table order, offered when no command has been typed yet
        // and after help.
        commandWords += std::string(commandWords.empty() ? "" : " ") + c.word;
        std::string words;
        // Collects a command's short and long option names, and also notes any value the option
        // takes.
        auto add = [&](const OptionHelp& o) {
            note(o);
            if (o.shortName) words += std::string(" ") + o.shortName;
            words += std::string(" ") + o.name;
        };
        for (const OptionHelp& o : c.options) add(o);
        // Adds the virtual radio options for the same commands whose help shows them.
        if (c.radioOptions)
            for (const OptionHelp& o : kRadioOptions) add(o);
        // substr(1) drops the leading space. It is safe because every command's options end with
        // kCommon, so words is never empty.
        commandCases += "        " + std::string(c.word) + ") words=\"" + words.substr(1) + "\" ;;\n";
    }
    // Gives --lang a value case even if no command table listed kCommon; seen keeps this from
    // adding a second arm for a name already noted.
    for (const OptionHelp& o : kCommon) note(o);
    std::string valueWords;
    // A std::set iterates in sorted order, and it holds at least --lang, so the substr(1) below
    // always has a leading space to drop.
    for (const auto& v : takesValue) valueWords += " " + v;

    // The generated function scans the words before the cursor, skipping each valued option
    // together with its value and any other dash word; the first remaining word is the command. If
    // the previous word takes a value, its case arm completes it. With no command yet, it offers
    // the commands and the global options; otherwise it offers that command's options for a dash
    // word and file names for anything else. For example, "--lang zh read --p" skips "--lang zh",
    // finds read, and offers --port.
    return "# bash completion for " + std::string(kToolName) +
           ", made from its help texts at build time\n"
           "_pq604znd_files() {\n"
           "    local IFS=$'\\n'\n"
           "    compopt -o filenames 2>/dev/null\n"
           "    COMPREPLY=($(compgen -f -- \"$cur\"))\n"
           "}\n"
           "_pq604znd_ports() {\n"
           "    local IFS=$'\\n'\n"
           "    compopt -o filenames 2>/dev/null\n"
           "    COMPREPLY=($(compgen -f -- \"$cur\"))\n"
           "    [[ -z $cur ]] && COMPREPLY+=($(compgen -G '/dev/ttyUSB*'; compgen -G '/dev/ttyACM*'))\n"
           "}\n"
           "_pq604znd_cli() {\n"
           "    local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD-1]}\n"
           "    local command= i word words\n"
           "    local valued=\"" + valueWords.substr(1) + "\"\n"
           "    for ((i = 1; i < COMP_CWORD; i++)); do\n"
           "        word=${COMP_WORDS[i]}\n"
           "        if [[ \" $valued \" == *\" $word \"* ]]; then ((i++)); continue; fi\n"
           "        [[ $word == -* ]] && continue\n"
           "        command=$word\n"
           "        break\n"
           "    done\n"
           "    if [[ \" $valued \" == *\" $prev \"* ]]; then\n"
           "        case $prev in\n" + valueCases +
           "        esac\n"
           "    fi\n"
           "    if [[ -z $command ]]; then\n"
           "        COMPREPLY=($(compgen -W \"" + commandWords + " help --help --version --lang --quiet\" -- \"$cur\"))\n"
           "        return\n"
           "    fi\n"
           "    case $command in\n" + commandCases +
           "        help) COMPREPLY=($(compgen -W \"" + commandWords + "\" -- \"$cur\")); return ;;\n"
           "        *) words= ;;\n"
           "    esac\n"
           "    if [[ $cur == -* ]]; then\n"
           "        COMPREPLY=($(compgen -W \"$words\" -- \"$cur\"))\n"
           "    else\n"
           "        _pq604znd_files\n"
           "    fi\n"
           "}\n"
           "complete -F _pq604znd_cli " + kToolName + "\n";
}

}  // namespace pq::help
