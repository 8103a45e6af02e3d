/*
 * Checks how application settings and the main window's frame pass between memory and an ini-style
 * text file, and how the profile functions edit and look up such text. Most tests put raw text on
 * disk, call ReadWriteAppSettings with "get", and compare the fields and the optional frame;
 * others call it with "save" and compare the bytes of the file or read them back. Reading also
 * switches the current trace on or off to match the Debug setting. The fixture gives each test its
 * own program folder and trace, so no test depends on what another wrote.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <vector>

#include "document/cloud_file.h"
#include "platform/program_folder.h"
#include "platform/trace.h"
#include "shell/profile_file.h"
#include "shell/settings_file.h"
#include "support/program_folder_fixture.h"

namespace {}  // namespace

// Stands outside the unnamed namespace so that gtest's lookup by argument type finds it. The
// default frame prints as 400,400 690x650.
void PrintTo(const WindowFrame& f, std::ostream* os) {
    *os << f.Left << "," << f.Top << " " << f.Width << "x" << f.Height;
}

namespace {

// The order of the members matters: traced refers to trace, so it must be declared after it and is
// destroyed before it.
class SettingsFileTest : public testing::Test {
  protected:
    ScopedProgramFolder folder;
    // QFile creates a file but not its folder, so temp has to exist before a settings file can be
    // written there.
    void SetUp() override { QDir(folder.Path()).mkdir("temp"); }
    // The trace of the window that reads the settings.
    Trace trace;
    TraceScope traced{trace};
    // Replaces the whole file. It is opened without text mode, so the line ends given by a test
    // reach the disk byte for byte. A failed ASSERT leaves only this helper, and the calling test
    // carries on.
    void WriteSettings(const std::string& text) {
        QFile f(SettingsFilePath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text.data(), qint64(text.size()));
    }
    // An absent file gives a marker text, which keeps it apart from a file that exists but is
    // empty.
    std::string SettingsText() {
        QFile f(SettingsFilePath());
        if (!f.open(QIODevice::ReadOnly)) return "<missing>";
        return f.readAll().toStdString();
    }
};

// The fields set beforehand hold values other than the defaults, so the test fails if a missing
// file merely leaves the settings as they were.
TEST_F(SettingsFileTest, MissingFileGivesTheDefaults) {
    std::optional<WindowFrame> frame = WindowFrame{};
    AppSettings s;
    s.MaxTime = 99;
    s.PickerCustomColors.fill(0x123456);
    // Starts switched on so that the last check can see the default Debug of 0 switch it off.
    trace.enabled = true;
    ReadWriteAppSettings(frame, s, "get");
    EXPECT_EQ(frame, (WindowFrame{400, 400, 690, 650}));
    EXPECT_EQ(s.CFNname, ProgramFolder() + "temp/default.twc");
    EXPECT_EQ(s.SessionFile, ProgramFolder() + "temp/session.twc");
    EXPECT_EQ(s.LastURL, DefaultContentAddress());
    EXPECT_EQ(s.NewContent, "tagwisp");
    EXPECT_EQ(s.Debug, 0);
    EXPECT_EQ(s.MaxIterations, 100000);
    EXPECT_EQ(s.LimitTime, 1);
    EXPECT_EQ(s.MaxTime, 7);
    EXPECT_EQ(s.HideText, 0);
    EXPECT_EQ(s.ShowName, 0);
    for (int32_t c : s.PickerCustomColors) EXPECT_EQ(c, 0);
    EXPECT_FALSE(trace.enabled);
}

TEST_F(SettingsFileTest, SaveWritesEveryKeyInOrderAndGetReadsThemBack) {
    // Neither the unknown key nor the unknown section appears in the expected text below: saving
    // replaces the file and does not merge into it.
    WriteSettings("[All]\r\nStale=gone\r\n[Other]\r\nx=1\r\n");
    std::optional<WindowFrame> frame = WindowFrame{};
    frame = WindowFrame{-12, 30, 801, 602};
    AppSettings s;
    s.CFNname = "/home/Ann/My Clouds/Big.twc";
    s.LastURL = "https://example.org/page";
    s.SessionFile = ProgramFolder() + "Session.twc";
    // The capital is written to the file as it stands; the lower case checked further down comes
    // from reading.
    s.NewContent = "Tagwisp";
    s.Debug = 0;
    s.MaxIterations = 2500;
    s.LimitTime = 0;
    s.MaxTime = 12;
    s.HideText = 1;
    s.ShowName = 1;
    // Each value repeats i in its three low bytes, so a mixed-up order would show: entry 1 is
    // 65793 and entry 2 is 131586. The last entry is then replaced by the largest three-byte
    // value.
    for (int i = 0; i < 16; ++i) s.PickerCustomColors[size_t(i)] = 0x010101 * i;
    s.PickerCustomColors[15] = 0xFFFFFF;
    ReadWriteAppSettings(frame, s, "save");

    // A number that is not negative has a space where the minus sign would stand, as in "Top= 30"
    // beside "Left=-12". Text values follow the equals sign directly.
    std::string expected =
        "[All]\r\nLeft=-12\r\nTop= 30\r\nWidth= 801\r\nHeight= 602\r\n"
        "CFNname=/home/Ann/My Clouds/Big.twc\r\nLastURL=https://example.org/page\r\n"
        "SessionFile=" +
        ProgramFolder() +
        "Session.twc\r\nNewContent=Tagwisp\r\n"
        "Debug= 0\r\nMaxIterations= 2500\r\nLimitTime= 0\r\nMaxTime= 12\r\nHideText= "
        "1\r\nShowName= 1\r\n"
        "[Custom]\r\n";
    // The index has two digits, so CustomColor09 is followed by CustomColor10.
    for (int i = 0; i < 15; ++i)
        expected += "CustomColor" + std::string(i < 10 ? "0" : "") + std::to_string(i) + "= " +
                    std::to_string(0x010101 * i) + "\r\n";
    expected += "CustomColor15= 16777215\r\n";
    EXPECT_EQ(SettingsText(), expected);

    // Starts empty to show that reading fills in a frame even when the caller passes none.
    std::optional<WindowFrame> readBack;
    AppSettings back;
    ReadWriteAppSettings(readBack, back, "get");
    EXPECT_EQ(readBack, (WindowFrame{-12, 30, 801, 602}));
    EXPECT_EQ(back.CFNname, s.CFNname);  // a path keeps its capitals
    EXPECT_EQ(back.SessionFile, s.SessionFile);
    EXPECT_EQ(back.LastURL, s.LastURL);
    EXPECT_EQ(back.NewContent, "tagwisp");
    EXPECT_EQ(back.MaxIterations, 2500);
    EXPECT_EQ(back.LimitTime, 0);
    EXPECT_EQ(back.MaxTime, 12);
    EXPECT_EQ(back.HideText, 1);
    EXPECT_EQ(back.ShowName, 1);
    EXPECT_EQ(back.PickerCustomColors, s.PickerCustomColors);
}

// An empty optional stands for a window with no normal frame to store.
TEST_F(SettingsFileTest, MaximisedOrMinimisedWindowWritesNoFrame) {
    // The old file holds a frame, so the test also shows that saving drops the stored position
    // instead of keeping it. The next read therefore gives the default.
    WriteSettings("[All]\r\nLeft= 10\r\nTop= 20\r\nWidth= 300\r\nHeight= 200\r\n");
    std::optional<WindowFrame> frame = WindowFrame{};
    frame.reset();
    AppSettings s;
    ReadWriteAppSettings(frame, s, "save");
    const std::string text = SettingsText();
    for (const char* key : {"Left=", "Top=", "Width=", "Height="})
        EXPECT_EQ(text.find(key), std::string::npos) << key;
    // A reverse search limited to position 0 is a test of how the text begins: CFNname must
    // directly follow the section line.
    EXPECT_EQ(text.rfind("[All]\r\nCFNname=", 0), 0u);

    std::optional<WindowFrame> readBack;
    ReadWriteAppSettings(readBack, s, "get");
    EXPECT_EQ(readBack, (WindowFrame{400, 400, 690, 650}));
}

TEST_F(SettingsFileTest, ValuesAreReadAsTheFormatDefines) {
    // 301 characters, so the full path passes the limit of 259 whatever the length of the folder
    // in front of it.
    const std::string longPath = "/" + std::string(300, 'p');
    // The lines end in \n, \r or \r\n, and the section and key names vary in case, to show that
    // each form is accepted. A line without an equals sign is passed over and the keys after it
    // are still read.
    WriteSettings(
        "[all]\n"
        "  left =  123.5  \n"
        "TOP=124.5\r"
        "Width=wide\r\n"
        "Height=7e2xyz\r\n"
        "cfnNAME=/Home/Ann/Cloud.TWC\r\n"
        "LASTURL=  HTTPS://Example.ORG/X  \r\n"
        "NewContent=Mixed Case\xC9\r\n"
        "SessionFile=" +
        folder.Path().toStdString() + longPath +
        "\r\n"
        "debug=1\r\n"
        "MaxIterations=-5\r\n"
        "MaxIterations=77\r\n"
        "no equals sign here\r\n"
        "[CUSTOM]\r\n"
        "customcolor03=0x00FF\r\n"
        "CustomColor04= 255 \r\n");
    std::optional<WindowFrame> frame = WindowFrame{};
    AppSettings s;
    ReadWriteAppSettings(frame, s, "get");
    // Halves go to the even neighbour; a value that is not a number reads 0,
    // which no window can be wide, so the width is the default.
    EXPECT_EQ(frame, (WindowFrame{124, 124, 690, 700}));
    // The key matches in any case and the path keeps its capitals, while the address on the next
    // line is turned to lower case.
    EXPECT_EQ(s.CFNname, "/Home/Ann/Cloud.TWC");
    EXPECT_EQ(s.LastURL, "https://example.org/x");
    EXPECT_EQ(s.NewContent, "mixed case\u00e9");  // a file that is not UTF-8 reads as code page
    // The path is cut to its first 259 characters; it is not replaced by the default.
    EXPECT_EQ(s.SessionFile, (folder.Path().toStdString() + longPath).substr(0, 259));
    EXPECT_EQ(s.Debug, 1);
    // Reading Debug as 1 also switches on the trace that the fixture made current.
    EXPECT_TRUE(trace.enabled);
    EXPECT_EQ(s.MaxIterations, 100000);     // the first of two equal keys, out of range
    EXPECT_EQ(s.PickerCustomColors[3], 0);  // "0x00FF" reads as its leading 0
    EXPECT_EQ(s.PickerCustomColors[4], 255);
}

TEST_F(SettingsFileTest, ValuesTheProgramCannotUseReadAsTheirDefaults) {
    struct Case {
        const char* line;
        // A pointer to member lets one loop check different fields through s.*c.field.
        int32_t AppSettings::*field;
        int32_t read;
    };
    // MaxIterations is kept from 1 to 100000000 and MaxTime from 1 to 3600; a value outside reads
    // as the default and is not moved to the nearest limit, so 3601 gives 7. 1e400 is too large
    // for a double and is treated as out of range. LimitTime is on for any of the nonzero values
    // here, but the other switches only for exactly 1.
    const Case cases[] = {
        {"MaxIterations=-1", &AppSettings::MaxIterations, 100000},
        {"MaxIterations=0", &AppSettings::MaxIterations, 100000},
        {"MaxIterations=1", &AppSettings::MaxIterations, 1},
        {"MaxIterations=100000000", &AppSettings::MaxIterations, 100000000},
        {"MaxIterations=100000001", &AppSettings::MaxIterations, 100000},
        {"MaxIterations=1e400", &AppSettings::MaxIterations, 100000},
        {"MaxTime=0", &AppSettings::MaxTime, 7},
        {"MaxTime=-3", &AppSettings::MaxTime, 7},
        {"MaxTime=1", &AppSettings::MaxTime, 1},
        {"MaxTime=3600", &AppSettings::MaxTime, 3600},
        {"MaxTime=3601", &AppSettings::MaxTime, 7},
        // Switches read as 0 or 1 with the meaning the program gives them.
        {"LimitTime=0", &AppSettings::LimitTime, 0},
        {"LimitTime=5", &AppSettings::LimitTime, 1},
        {"LimitTime=-1", &AppSettings::LimitTime, 1},
        {"HideText=2", &AppSettings::HideText, 0},
        {"HideText=1", &AppSettings::HideText, 1},
        {"ShowName=-1", &AppSettings::ShowName, 0},
        {"Debug=3", &AppSettings::Debug, 0},
        {"NewCloudUnsaved=1", &AppSettings::NewCloudUnsaved, 1},
        {"NewCloudUnsaved=2", &AppSettings::NewCloudUnsaved, 0},
    };
    for (const Case& c : cases) {
        WriteSettings(std::string("[All]\r\n") + c.line + "\r\n");
        std::optional<WindowFrame> frame = WindowFrame{};
        AppSettings s;
        ReadWriteAppSettings(frame, s, "get");
        EXPECT_EQ(s.*c.field, c.read) << c.line;
        // What is read is what the next close writes.
        ReadWriteAppSettings(frame, s, "save");
        // A fresh object, so that the value can come only from the file just saved.
        AppSettings again;
        ReadWriteAppSettings(frame, again, "get");
        EXPECT_EQ(again.*c.field, c.read) << c.line;
    }
}

// Left and Top are kept from -32767 to 32767, Width and Height from 1 to 32767. Each number is
// judged alone: in the last row Top stays 10 while the other three fall back to 400, 690 and 650.
TEST_F(SettingsFileTest, WindowFrameOutsideTheCoordinateRangeReadsAsTheDefault) {
    struct Case {
        const char* lines;
        WindowFrame read;
    };
    const Case cases[] = {
        {"Left=-32767\r\nTop=32767\r\nWidth=32767\r\nHeight=1", {-32767, 32767, 32767, 1}},
        {"Left=-32768\r\nTop=1e400\r\nWidth=1e400\r\nHeight=-5", {400, 400, 690, 650}},
        {"Left=40000\r\nTop=10\r\nWidth=0\r\nHeight=32768", {400, 10, 690, 650}},
    };
    for (const Case& c : cases) {
        WriteSettings(std::string("[All]\r\n") + c.lines + "\r\n");
        std::optional<WindowFrame> frame = WindowFrame{};
        AppSettings s;
        ReadWriteAppSettings(frame, s, "get");
        EXPECT_EQ(frame, c.read) << c.lines;
    }
}

TEST_F(SettingsFileTest, UnusableSessionFileNameReadsAsTheDefault) {
    // This one folder serves two purposes: as a value it is refused, because it is not a file, and
    // as the parent of a file name it makes that name usable.
    QDir(folder.Path()).mkdir("sessions");
    const std::string usable = ProgramFolder() + "sessions/mine.twc";
    const struct {
        std::string value;
        std::string read;
    } cases[] = {
        {"", DefaultSessionName()},
        {"   ", DefaultSessionName()},
        {ProgramFolder() + "sessions", DefaultSessionName()},       // a folder
        {ProgramFolder() + "gone/mine.twc", DefaultSessionName()},  // no such folder
        {usable, usable},
        {ProgramFolder() + "sessions/new.twc", ProgramFolder() + "sessions/new.twc"},
    };
    // Neither accepted file is ever created, so a name is usable when its folder exists, even if
    // the file does not. Spaces alone count as no name.
    for (const auto& c : cases) {
        WriteSettings("[All]\r\nSessionFile=" + c.value + "\r\n");
        std::optional<WindowFrame> frame = WindowFrame{};
        AppSettings s;
        ReadWriteAppSettings(frame, s, "get");
        EXPECT_EQ(s.SessionFile, c.read) << "'" << c.value << "'";
    }
}

TEST_F(SettingsFileTest, ChosenCommonWordListsAreKeptInTheirOwnSection) {
    std::optional<WindowFrame> frame = WindowFrame{};
    AppSettings s;
    ReadWriteAppSettings(frame, s, "save");
    EXPECT_EQ(SettingsText().find("[Words]"), std::string::npos);  // none chosen: no section
    s.CommonWords = "en,de";
    ReadWriteAppSettings(frame, s, "save");
    EXPECT_NE(SettingsText().find("[Words]\r\nCommonWords=en,de\r\n"), std::string::npos)
        << SettingsText();
    AppSettings back;
    ReadWriteAppSettings(frame, back, "get");
    EXPECT_EQ(back.CommonWords, "en,de");
    // Unknown codes are dropped, the rest read in menu order.
    WriteSettings("[Words]\r\nCommonWords= ru , xx,en\r\n");
    ReadWriteAppSettings(frame, back, "get");
    EXPECT_EQ(back.CommonWords, "en,ru");
}

// The mode is compared exactly, capitals included, so "Get" and "SAVE" match neither mode.
// Settings, frame and file all stay as they were.
TEST_F(SettingsFileTest, OtherModesDoNothing) {
    WriteSettings("[All]\r\nLeft= 5\r\n");
    std::optional<WindowFrame> frame;
    AppSettings s;
    s.MaxTime = 3;
    for (const char* mode : {"", "Get", "SAVE", "load"}) ReadWriteAppSettings(frame, s, mode);
    EXPECT_FALSE(frame);
    EXPECT_EQ(s.MaxTime, 3);
    EXPECT_EQ(SettingsText(), "[All]\r\nLeft= 5\r\n");
}

// Works on text in memory, without a file. Section and key names match in any case; changing an
// entry keeps its place and the spelling of its key, so setting "A" under "ONE" alters the line
// "a=1" under [One].
TEST(ProfileFile, SettingAddsSectionsAndEntriesAtTheirEnds) {
    ProfileFile p = ParseProfile("[One]\r\na=1\r\n[Two]\r\nb=2\r\n");
    SetProfileValue(p, "one", "c", "3");
    SetProfileValue(p, "ONE", "A", "changed");
    SetProfileValue(p, "Three", "d", " 4");
    EXPECT_EQ(ProfileText(p), "[One]\r\na=changed\r\nc=3\r\n[Two]\r\nb=2\r\n[Three]\r\nd= 4\r\n");
    // The stored value keeps its leading space in the written text, but a lookup returns it
    // trimmed.
    EXPECT_EQ(ProfileValue(p, "three", "D", "x"), "4");
    EXPECT_EQ(ProfileValue(p, "Two", "missing", "fallback"), "fallback");
    // A missing section gives the fallback, just as a missing key does.
    EXPECT_EQ(ProfileValue(p, "Four", "b", ""), "");
}

}  // namespace
