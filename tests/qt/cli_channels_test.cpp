// pq604znd-cli channels: the channel list operations on a full configuration, checked in
// what `show --json --raw` prints (the records as stored), as a script would check them.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <random>

#include "support/cli_run.h"
#include "support/random_config.h"
#include "support/test_paths.h"

namespace pq {
namespace {

namespace fs = std::filesystem;
using test::CliResult;
using test::Q;
using test::RunCli;

// Channels 1..199 all in use, each named after its number ("C017") so that it can be told
// apart wherever it goes; the references on 50 (alert), 100 and 150 (scan) and 10 (power-on).
Configuration FullConfiguration() {
    // A fixed seed gives the same random fields on every run, so a failure can be repeated.
    std::mt19937 rng(4242);
    Configuration c = test::RandomConfiguration(rng);
    // The random channel list is cleared first, so only the loop below decides which numbers are
    // in use.
    c.Channels = {};
    // Numbers 1 to 200: the sort test afterwards finds 199 of them other than VfoChannelNo. Every
    // place of the list is therefore filled, and any insert has to be refused.
    for (int no = 1; no <= 200; ++no) {
        ChannelRecord ch = test::StorableChannel(test::RandomChannel(rng, static_cast<std::int16_t>(no)));
        // Forced on, so every record counts as a used channel whatever the random record chose.
        ch.InUse = 1;
        char name[8];
        // The 8-byte buffer holds "C", three digits and the terminator; number 17 gives "C017" and
        // 200 gives "C200".
        std::snprintf(name, sizeof name, "C%03d", no);
        ch.Name.Assign(name);
        AppendChannel(c.Channels, ch);
    }
    // The references point at channels whose names are known, so after each operation References
    // can tell whether they followed their channels.
    c.Record.Alert.EmergencyChannel = 50;
    c.Record.Scan.Priority1Channel = 100;
    c.Record.Scan.Priority2Channel = 150;
    // Stored one lower than the channel it names: References reads it as Option1704 + 1, so 9
    // stands for channel 10 (C010). An insert at 1 is expected to turn it into 10.
    c.Record.Options.Option1704 = 9;
    return c;
}

QJsonObject ShowJson(const fs::path& file) {
    // Only the file is read; the raw form keeps each record field as stored, which is what the
    // comparisons below need.
    const CliResult r = RunCli({"show", "--json", "--raw", Q(file)});
    // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a value.
    // On failure, output that does not parse becomes an empty object, and the callers' checks then
    // fail on it.
    EXPECT_EQ(r.exit, 0) << r.err;
    return QJsonDocument::fromJson(QByteArray::fromStdString(r.out)).object();
}

// Every channel by its name, each without its number: what must travel unchanged.
std::map<QString, QJsonObject> ChannelsByName(const QJsonObject& o, std::map<QString, int>* numbers = nullptr) {
    std::map<QString, QJsonObject> out;
    // Every entry, the VFO record included, was named by FullConfiguration, so names are unique
    // map keys.
    for (const QJsonValue v : o["Channels"].toArray()) {
        QJsonObject ch = v.toObject();
        // The number is taken before it is removed below, so the caller gets both where each
        // channel sits and what it holds.
        if (numbers) (*numbers)[ch["Name"].toString()] = ch["ChannelNo"].toInt();
        // Without ChannelNo the object is what a channel carries from place to place, so a moved
        // channel compares equal to its old self.
        ch.remove(QStringLiteral("ChannelNo"));
        out[ch["Name"].toString()] = ch;
    }
    return out;
}

// The channel names the alert, the two scan priority channels and the power-on channel name.
struct Named {
    QString emergency, priority1, priority2, powerOn;
};
// Each reference number is turned into the name of the channel at that number, so a reference that
// followed its channel through a renumbering compares equal.
Named References(const QJsonObject& o) {
    std::map<int, QString> byNumber;
    for (const QJsonValue v : o["Channels"].toArray()) byNumber[v.toObject()["ChannelNo"].toInt()] = v.toObject()["Name"].toString();
    // A number with no channel yields "(none N)" rather than an empty string, so a dangling
    // reference never matches a real name and the failure shows the number.
    auto at = [&](int no) { return byNumber.count(no) ? byNumber[no] : QStringLiteral("(none %1)").arg(no); };
    // The power-on reference is looked up at Option1704 + 1, since the stored value counts from
    // zero.
    return {at(o["Alert"].toObject()["EmergencyChannel"].toInt()), at(o["Scan"].toObject()["Priority1Channel"].toInt()),
            at(o["Scan"].toObject()["Priority2Channel"].toInt()), at(o["Options"].toObject()["Option1704"].toInt() + 1)};
}

// Everything but the channels and the four references to them.
QJsonObject WithoutChannels(QJsonObject o) {
    // The parameter is a copy, so removing keys here leaves the caller's object intact.
    o.remove(QStringLiteral("Channels"));
    // Nested QJsonObjects come out by value, so each record is copied out, edited and written back
    // into o. Removing the field on the copy alone would leave o unchanged.
    auto drop = [&o](const char* record, const char* field) {
        QJsonObject r = o[QLatin1String(record)].toObject();
        r.remove(QLatin1String(field));
        o[QLatin1String(record)] = r;
    };
    drop("Alert", "EmergencyChannel");
    drop("Scan", "Priority1Channel");
    drop("Scan", "Priority2Channel");
    drop("Options", "Option1704");
    return o;
}

// Members are initialised in declaration order: the folder, then the fixture saved into it, then
// its show output. Reordering them would read a file not yet written.
struct CliChannels : ::testing::Test {
    // The folder is named after the running test, so tests never share output files.
    fs::path dir = test::TempDir(std::string("cli-channels-") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::path in = test::SaveFixture(dir / "full.dat", FullConfiguration());
    QJsonObject before = ShowJson(in);
};

}  // namespace

TEST_F(CliChannels, EveryOperationKeepsEveryChannelAndTheReferencesOnThem) {
    struct Case {
        const char* name;
        QStringList args;
        std::function<void(const std::map<QString, int>&)> check;  // where the channels went
    };
    // map::at throws when a name is missing, which gtest reports as a failure instead of silently
    // reading a default number.
    auto at = [](const std::map<QString, int>& nos, const char* name) { return nos.at(QString::fromLatin1(name)); };
    const Case cases[] = {
        {"sort all by rx", {"--sort", "rx"},
         [](const std::map<QString, int>&) {}},
        {"sort 10-20 by name, descending", {"--sort", "name,rx", "--range", "10-20", "--descending"},
         [&](const std::map<QString, int>& nos) {
             // The range 10-20 sorted by name, descending: C020 lands on 10 and C010 on 20, while
             // C009 and C021 just outside the range stay put.
             EXPECT_EQ(at(nos, "C020"), 10);
             EXPECT_EQ(at(nos, "C010"), 20);
             EXPECT_EQ(at(nos, "C009"), 9);
             EXPECT_EQ(at(nos, "C021"), 21);
         }},
        {"remove 60-70", {"--remove", "60-70"},
         [&](const std::map<QString, int>& nos) {
             // Removing 60-70 drops eleven channels and closes the gap: C071 moves down to 60 and
             // C199 to 199 - 11 = 188.
             EXPECT_EQ(nos.count(QStringLiteral("C065")), 0u);
             EXPECT_EQ(at(nos, "C071"), 60);
             EXPECT_EQ(at(nos, "C199"), 188);
         }},
        {"move 1-50 to 150", {"--move", "1-50", "--to", "150"},
         [&](const std::map<QString, int>& nos) {
             // The fifty channels 1-50 start at 150, so C001 lands on 150 and C050 on 199, and
             // C051 slides down to the first place they left.
             EXPECT_EQ(at(nos, "C001"), 150);
             EXPECT_EQ(at(nos, "C050"), 199);
             EXPECT_EQ(at(nos, "C051"), 1);
         }},
    };
    // References and channels of the input are taken once; every case starts from the same input
    // file, not from the previous case's output.
    const Named named = References(before);
    std::map<QString, int> numbersBefore;
    const auto channelsBefore = ChannelsByName(before, &numbersBefore);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // All cases write the same output path, and each run replaces it.
        const fs::path out = dir / "out.dat";
        const CliResult r = RunCli(QStringList{"channels", Q(in), Q(out)} << k.args);
        // ASSERT leaves the whole test, not just this case, because the checks after it would read
        // a stale or missing output.
        ASSERT_EQ(r.exit, 0) << r.err;
        const QJsonObject after = ShowJson(out);
        std::map<QString, int> numbers;
        const auto channels = ChannelsByName(after, &numbers);
        // Only channels present afterwards are compared, so channels a remove dropped are skipped.
        // A channel with any field changed fails under its name.
        for (const auto& [name, ch] : channels) EXPECT_EQ(ch, channelsBefore.at(name)) << name.toStdString();
        k.check(numbers);
        // For example, after removing 60-70 Priority1Channel must read 89 to still name C100.
        const Named now = References(after);
        EXPECT_EQ(now.emergency, named.emergency);
        EXPECT_EQ(now.priority1, named.priority1);
        EXPECT_EQ(now.priority2, named.priority2);
        EXPECT_EQ(now.powerOn, named.powerOn);
        // Nothing else of the configuration changed.
        EXPECT_EQ(WithoutChannels(after), WithoutChannels(before));
    }
}

TEST_F(CliChannels, SortingByReceiveFrequencyPutsTheChannelsInFrequencyOrder) {
    const fs::path out = dir / "sorted.dat";
    ASSERT_EQ(RunCli({"channels", Q(in), Q(out), "--sort", "rx"}).exit, 0);
    // The records keep their places in the list; by number they are in frequency order.
    std::map<int, std::string> rxByNumber;
    // The VFO entry is left out, so only numbered channels are checked for order.
    for (const QJsonValue v : ShowJson(out)["Channels"].toArray())
        if (v.toObject()["ChannelNo"].toInt() != VfoChannelNo)
            rxByNumber[v.toObject()["ChannelNo"].toInt()] = v.toObject()["RxFreq"].toString().toStdString();
    // All 199 numbered channels must still be present after the sort.
    ASSERT_EQ(rxByNumber.size(), 199u);
    // An empty string orders before every frequency string, so the first comparison always passes.
    std::string last;
    for (const auto& [no, rx] : rxByNumber) {
        // Fixed width makes string order equal numeric order, for example "014500000" before
        // "015550000".
        EXPECT_LE(last, rx) << no;  // nine digits each
        last = rx;
    }
}

TEST_F(CliChannels, ARefusedChangeSaysWhyAndWritesNothing) {
    const fs::path out = dir / "refused.dat";
    // With all 199 places in use there is no room to insert, and the refusal must name 199.
    CliResult r = RunCli({"channels", Q(in), Q(out), "--insert", "1"});
    EXPECT_EQ(r.exit, 1);
    EXPECT_NE(r.err.find("199"), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(out));
    // The refused change also leaves no companion file under the name ChannelFileNameOf gives for
    // the output.
    EXPECT_FALSE(fs::exists(ChannelFileNameOf(out.string())));

    // Eleven channels starting at 190 would end at 200, past 199; the last start that fits is 199
    // - 10 = 189.
    r = RunCli({"channels", Q(in), Q(out), "--move", "150-160", "--to", "190"});
    EXPECT_EQ(r.exit, 1);
    EXPECT_NE(r.err.find("189"), std::string::npos) << r.err;  // the last start that fits
    EXPECT_FALSE(fs::exists(out));

    // Once 199 is free, the insert goes through and the reference on 150 follows to 151.
    const fs::path freed = dir / "freed.dat", inserted = dir / "inserted.dat";
    // Removing 199 frees exactly one place, which is what the insert needs.
    ASSERT_EQ(RunCli({"channels", Q(in), Q(freed), "--remove", "199"}).exit, 0);
    // Inserting at 1 shifts every channel up by one: 150 to 151, 50 to 51, and the zero-based
    // power-on value 9 to 10.
    r = RunCli({"channels", Q(freed), Q(inserted), "--insert", "1"});
    ASSERT_EQ(r.exit, 0) << r.err;
    const QJsonObject o = ShowJson(inserted);
    EXPECT_EQ(o["Scan"].toObject()["Priority2Channel"].toInt(), 151);
    EXPECT_EQ(o["Alert"].toObject()["EmergencyChannel"].toInt(), 51);
    EXPECT_EQ(o["Options"].toObject()["Option1704"].toInt(), 10);
}

TEST_F(CliChannels, DeletingAReferencedChannelRepairsTheReferenceAndSaysSo) {
    const fs::path out = dir / "removed.dat";
    // The range 45-55 contains the emergency channel 50, so that reference has no channel to
    // follow.
    const CliResult r = RunCli({"channels", Q(in), Q(out), "--remove", "45-55"});
    ASSERT_EQ(r.exit, 0) << r.err;
    // The alert named channel 50: it names the last channel of the list now, and the tool says so.
    EXPECT_NE(r.err.find("Alert/EmergencyChannel"), std::string::npos) << r.err;
    const QJsonObject o = ShowJson(out);
    const QJsonArray channels = o["Channels"].toArray();
    // last ends as the number of the final non-VFO entry in list order.
    int last = 0;
    for (const QJsonValue v : channels)
        if (v.toObject()["ChannelNo"].toInt() < VfoChannelNo) last = v.toObject()["ChannelNo"].toInt();
    EXPECT_EQ(o["Alert"].toObject()["EmergencyChannel"].toInt(), last);
    // 45-55 is eleven channels, so priority channel 100 follows its channel down to 89.
    EXPECT_EQ(o["Scan"].toObject()["Priority1Channel"].toInt(), 89);
    // --quiet keeps it to the exit status.
    EXPECT_EQ(RunCli({"channels", "-q", Q(in), Q(dir / "quiet.dat"), "--remove", "45-55"}).err, "");
}

TEST_F(CliChannels, UsageErrorsExitTwo) {
    const QString out = Q(dir / "out.dat");
    const QStringList wrong[] = {
        {"channels", Q(in), out},                                        // no operation
        {"channels", Q(in), out, "--insert", "3", "--remove", "4"},      // two
        {"channels", Q(in), out, "--sort", "frequency"},                 // no such key
        {"channels", Q(in), out, "--sort", "rx", "--range", "20-10"},
        {"channels", Q(in), out, "--insert", "200"},
        {"channels", Q(in), out, "--move", "3-4"},                       // no --to
        {"channels", Q(in), out, "--remove", "3", "--to", "5"},
        {"channels", Q(in), out, "--insert", "3", "--descending"},
        {"channels", Q(in), Q(in), "--insert", "3"},                     // the input itself
        {"channels", Q(in), "--insert", "3"},
    };
    // Each case must exit 2 and explain why on standard error.
    for (const QStringList& args : wrong) {
        const CliResult r = RunCli(args);
        EXPECT_EQ(r.exit, 2) << args.join(' ').toStdString() << "\n" << r.err;
        EXPECT_FALSE(r.err.empty());
    }
    // No refused usage may create the output file.
    EXPECT_FALSE(fs::exists(dir / "out.dat"));
}

}  // namespace pq
