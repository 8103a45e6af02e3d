/*
 * Turns a command line into one drawn word cloud. RunRenderCommand parses the arguments and
 * answers help and version itself; ReadOptions then checks the options into an Options value, and
 * Run sets up an Engine with a HeadlessHost, lets MakeCloud fill the engine's document and writes
 * the picture, the word list and the saved cloud from it. The reading and checking steps return
 * std::optional<Failure>: empty means go on, and the first failure is handed straight up to become
 * the message and the exit code. Text for the terminal is gathered in RenderStreams, which the
 * caller prints.
 */
#include "cli/render_command.h"

#include <QCommandLineParser>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <cstring>
#include <limits>
#include <optional>

#include "analysis/word_selection.h"
#include "document/cloud_file.h"
#include "document/document_text.h"
#include "document/new_cloud.h"
#include "pipeline/create_cloud.h"
#include "pipeline/engine.h"
#include "pipeline/engine_drawing.h"
#include "pipeline/headless.h"
#include "platform/program_folder.h"
#include "platform/random.h"
#include "platform/text_codec.h"
#include "render/canvas.h"
#include "render/picture_export.h"

namespace {

// Names of the patterns and schemes the options take.
struct NamedValue {
    const char* name;
    int32_t value;
};

// ValueNamed and Names both read this table, so a new row is accepted and appears in the error
// message at once. The help texts in kOptionSpecs spell the names out by hand and need the same
// change.
constexpr NamedValue kPatterns[] = {
    {"rows-random", kPatternHorizontalRandom},
    {"rows-frequency", kPatternHorizontalFrequency},
    {"rows-length", kPatternHorizontalLength},
    {"rows-alpha", kPatternHorizontalAlpha},
    {"random", kPatternRandom},
    {"mask", kPatternMask},
    {"tight", kPatternTight},
    {"tight-mask", kPatternTightMask},
};

constexpr NamedValue kSchemes[] = {
    {"gradient", kSchemeGradient}, {"random", kSchemeRandom},   {"spectrum", kSchemeSpectrum},
    {"custom", kSchemeCustomList}, {"viridis", kSchemeViridis}, {"magma", kSchemeMagma},
    {"cividis", kSchemeCividis},   {"blues", kSchemeBlues},     {"greens", kSchemeGreens},
    {"oranges", kSchemeOranges},   {"purples", kSchemePurples}, {"reds", kSchemeReds},
    {"dark2", kSchemeDark2},       {"set1", kSchemeSet1},       {"set2", kSchemeSet2},
    {"paired", kSchemePaired},
};

// Taking the array by reference lets the compiler work out N, so one function serves both tables
// and follows their length.
template <size_t N>
QString Names(const NamedValue (&table)[N]) {
    QStringList names;
    for (const NamedValue& row : table) names << QString::fromLatin1(row.name);
    return names.join(QStringLiteral(", "));
}

// The match is exact and case-sensitive: "mask" is found, "Mask" gives nullopt, which ReadDesign
// turns into a usage error.
template <size_t N>
std::optional<int32_t> ValueNamed(const NamedValue (&table)[N], const QString& name) {
    for (const NamedValue& row : table)
        if (name == QLatin1String(row.name)) return row.value;
    return std::nullopt;
}

// A failure that ends the command: its exit code and its one line.
struct Failure {
    // Used as the exit code for failures that come out of MakeCloud. Failures from ReadOptions go
    // through the usage lambda in RunRenderCommand, which takes only the message and returns
    // kExitUsage.
    int code;
    QString message;
};

Failure Usage(const QString& message) {
    return {kExitUsage, message};
}
// ReadCounts passes "path:line" as the file, so its messages read "list.txt:3: not a word ...".
Failure BadInput(const QString& file, const QString& fault) {
    return {kExitBadInput, file + QStringLiteral(": ") + fault};
}

// An empty optional means the option was not given, which lets ApplyDesign leave the value of a
// new cloud or a template alone. For the strings, empty means the same.
struct Options {
    QString input;
    QString output;
    bool counts = false;
    QString templateFile;
    QSize size{kDefaultCanvasWidth, kDefaultCanvasHeight};
    ExportOptions picture;
    std::optional<int32_t> margin, pattern, words, minSize, maxSize, scheme, fill;
    bool fitAll = false;
    bool readable = false;
    QString font, mask, exclude;
    // Besides fixing the random numbers, a seed makes Run lift the time limit on placement.
    std::optional<uint64_t> seed;
    QString saveCloud;
    bool listWords = false;
    bool quiet = false;
};

// Goes by the extension alone, in any letter case; ReadCloud checks the contents. Standard input,
// "-", has no extension, so it is read as text or counts and not as a cloud.
bool IsCloudFile(const QString& path) {
    return QFileInfo(path).suffix().compare(QLatin1String("twc"), Qt::CaseInsensitive) == 0;
}

struct OptionSpec {
    const char* names;      // "o,output"
    const char* valueName;  // "" for a switch
    const char* description;
};

// AddOptions registers one parser option for each row. The reading functions look the options up
// by the long name as a string, so a renamed row must be renamed there too, in ReadOptions and its
// helpers as well as in CheckCloudInput.
constexpr OptionSpec kOptionSpecs[] = {
    {"o,output", "F", ".png .svg .pdf .bmp by extension (default: INPUT's name with .png)"},
    {"counts", "",
     "INPUT is a word list with counts, one \"word<TAB>count\" (or "
     "\"word,count\") a line"},
    {"template", "F",
     "take every cloud setting (font, sizes, colours, scheme, pattern, margins, flags) from a "
     ".twc file; its words and text are ignored"},
    {"size", "WxH", "canvas size (default: 662x462, the canvas of the window at its first start)"},
    {"scale", "N", "draw the picture N times the canvas size (default 1)"},
    {"dpi", "N", "for print: fit the cloud onto the paper at N dots per inch"},
    {"paper", "P", "paper for --dpi: A4 (default), A3 or Letter"},
    {"transparent", "", "no background (PNG, SVG, PDF)"},
    {"outlines", "", "words as outlines instead of text (SVG, PDF)"},
    {"margin", "N", "both word margins, in pixels"},
    {"pattern", "P",
     "rows-random, rows-frequency, rows-length, rows-alpha, random, mask, tight, tight-mask"},
    {"words", "N", "at most N words in the cloud (1 to 1000)"},
    {"font", "FAMILY", "the font family"},
    {"min-size", "N", "the smallest font size, in points"},
    {"max-size", "N", "the largest font size, in points"},
    {"scheme", "NAME",
     "colours: gradient, random, spectrum, custom, or a palette: viridis, magma, cividis, "
     "blues, greens, oranges, purples, reds, dark2, set1, set2, paired"},
    {"readable", "", "random and palette colours keep 3:1 contrast against the background"},
    {"fit-all", "",
     "random, mask and tight patterns: shrink every size until all words are placed"},
    {"fill", "PERCENT",
     "random, mask and tight patterns: size the words so that their ink covers PERCENT of the "
     "canvas (5 to 90), every word placed"},
    {"mask", "F", "the mask picture (and the mask pattern unless --pattern says otherwise)"},
    {"exclude", "F",
     "words to leave out, one a line (without it: the program's exclusion list, where a "
     "--template hides excluded words)"},
    {"seed", "N",
     "the same input, options and seed give the same file: no time limit on placement"},
    {"save-cloud", "F", "also write the laid-out cloud as a .twc file the window opens"},
    {"list-words", "", "print word, count, font size and placed (yes/no), tab-separated"},
    {"q,quiet", "", "do not list the words that could not be placed"},
};

void AddOptions(QCommandLineParser& parser) {
    for (const OptionSpec& spec : kOptionSpecs) {
        // "o,output" becomes two names for one option; a row without a comma gives a single name.
        // An empty value name makes the option a switch that takes no argument.
        const QStringList names = QString::fromLatin1(spec.names).split(',');
        const QString valueName = QString::fromLatin1(spec.valueName);
        parser.addOption(QCommandLineOption(names, QString::fromUtf8(spec.description), valueName));
    }
    // These two calls only register the options. Since parse() does not act on them,
    // RunRenderCommand tests for both itself.
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(
        QStringLiteral("INPUT"),
        QStringLiteral("a text file (UTF-8 or 8-bit), a .twc cloud file, or - for standard input"));
}

std::optional<int64_t> WholeNumber(const QString& text) {
    // At most 15 digits fit easily in 64 bits, so toLongLong cannot overflow. A sign, a decimal
    // point or an empty text does not match and gives nullopt.
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,15}$"));
    if (!digits.match(text).hasMatch()) return std::nullopt;
    return text.toLongLong();
}

// An option's value as a whole number from `lo` to `hi`.
std::optional<Failure> ReadNumber(const QCommandLineParser& parser, const char* name, int64_t lo,
                                  int64_t hi, std::optional<int64_t>& value) {
    const QString option = QString::fromLatin1(name);
    // Returning nullopt here means "no failure", not "no value": an option that is absent leaves
    // `value` empty, and the caller keeps its default.
    if (!parser.isSet(option)) return std::nullopt;
    const QString text = parser.value(option);
    value = WholeNumber(text);
    // The test for an empty value has to come first, because the comparisons read through it. With
    // limits 1 to 64, "64" passes, while "0", "65" and "2.5" end in the message. The user's text
    // is filled in last, so a "%1" typed in it is not taken for a placeholder.
    if (!value || *value < lo || *value > hi)
        return Usage(QStringLiteral("--%1 wants a whole number from %2 to %3, not '%4'")
                         .arg(option)
                         .arg(lo)
                         .arg(hi)
                         .arg(text));
    return std::nullopt;
}

// The cast below does not check anything itself, so `lo` and `hi` must lie within the range of
// int32_t.
std::optional<Failure> ReadInt(const QCommandLineParser& parser, const char* name, int64_t lo,
                               int64_t hi, std::optional<int32_t>& value) {
    std::optional<int64_t> wide;
    if (auto failure = ReadNumber(parser, name, lo, hi, wide)) return failure;
    if (wide) value = static_cast<int32_t>(*wide);
    return std::nullopt;
}

std::optional<Failure> ReadSize(const QCommandLineParser& parser, Options& o) {
    if (!parser.isSet(QStringLiteral("size"))) return std::nullopt;
    const QString text = parser.value(QStringLiteral("size"));
    static const QRegularExpression form(QStringLiteral("^([0-9]{1,5})[xX]([0-9]{1,5})$"));
    const QRegularExpressionMatch m = form.match(text);
    // A text that does not match counts as 0, so "800", "0x600" and a side above kMaxExportSide
    // all end in the same message. Five digits at most keep toInt from overflowing.
    const int w = m.hasMatch() ? m.captured(1).toInt() : 0;
    const int h = m.hasMatch() ? m.captured(2).toInt() : 0;
    if (w < 1 || h < 1 || w > kMaxExportSide || h > kMaxExportSide)
        return Usage(
            QStringLiteral("--size wants WIDTHxHEIGHT in pixels, such as 800x600, not '%1'")
                .arg(text));
    o.size = QSize(w, h);
    return std::nullopt;
}

// Needs o.output to be set already, since the picture format comes from its extension. Scale, dpi
// and paper keep the defaults of ExportOptions when they are not given.
std::optional<Failure> ReadPicture(const QCommandLineParser& parser, Options& o) {
    std::optional<int64_t> scale, dpi;
    if (auto f = ReadNumber(parser, "scale", 1, 64, scale)) return f;
    if (auto f = ReadNumber(parser, "dpi", 36, 2400, dpi)) return f;
    if (scale) o.picture.scale = static_cast<double>(*scale);
    if (dpi) o.picture.dpi = static_cast<int>(*dpi);
    if (parser.isSet(QStringLiteral("paper"))) {
        const auto paper = PaperSizeNamed(parser.value(QStringLiteral("paper")));
        if (!paper)
            return Usage(QStringLiteral("--paper wants A4, A3 or Letter, not '%1'")
                             .arg(parser.value(QStringLiteral("paper"))));
        o.picture.paper = *paper;
    }
    o.picture.transparent = parser.isSet(QStringLiteral("transparent"));
    o.picture.outlines = parser.isSet(QStringLiteral("outlines"));
    // An extension that names no format is refused here, before INPUT is read or any layout is
    // done.
    const auto format = PictureFormatOfPath(o.output);
    if (!format)
        return Usage(QStringLiteral("%1: the output's extension must be .png, .svg, .pdf or .bmp")
                         .arg(o.output));
    o.picture.format = *format;
    return std::nullopt;
}

std::optional<Failure> ReadDesign(const QCommandLineParser& parser, Options& o) {
    if (auto f = ReadInt(parser, "margin", 0, 1000, o.margin)) return f;
    if (auto f = ReadInt(parser, "words", 1, kMaxCloudWords, o.words)) return f;
    if (auto f = ReadInt(parser, "min-size", 1, 1000, o.minSize)) return f;
    if (auto f = ReadInt(parser, "max-size", 1, 1000, o.maxSize)) return f;
    if (auto f = ReadInt(parser, "fill", kMinFillShare, kMaxFillShare, o.fill)) return f;
    o.fitAll = parser.isSet(QStringLiteral("fit-all"));
    o.readable = parser.isSet(QStringLiteral("readable"));
    // Compares the two only when both are given. A single bound may still cross the one from the
    // template or the new cloud, and ApplyDesign settles that later.
    if (o.minSize && o.maxSize && *o.minSize > *o.maxSize)
        return Usage(QStringLiteral("--min-size must not be larger than --max-size"));
    if (parser.isSet(QStringLiteral("pattern"))) {
        o.pattern = ValueNamed(kPatterns, parser.value(QStringLiteral("pattern")));
        if (!o.pattern)
            return Usage(QStringLiteral("--pattern wants one of %1, not '%2'")
                             .arg(Names(kPatterns), parser.value(QStringLiteral("pattern"))));
    }
    if (parser.isSet(QStringLiteral("scheme"))) {
        o.scheme = ValueNamed(kSchemes, parser.value(QStringLiteral("scheme")));
        if (!o.scheme)
            return Usage(QStringLiteral("--scheme wants one of %1, not '%2'")
                             .arg(Names(kSchemes), parser.value(QStringLiteral("scheme"))));
    }
    // The parser returns an empty string for an option that is absent, so these need no isSet
    // test. The files are only named here; MakeCloud and the functions it calls open them.
    o.font = parser.value(QStringLiteral("font"));
    o.mask = parser.value(QStringLiteral("mask"));
    o.exclude = parser.value(QStringLiteral("exclude"));
    o.templateFile = parser.value(QStringLiteral("template"));
    o.counts = parser.isSet(QStringLiteral("counts"));
    return std::nullopt;
}

// Options that lay words out anew make no sense for a cloud that is laid out already.
std::optional<Failure> CheckCloudInput(const QCommandLineParser& parser) {
    // --scheme and --readable are not listed because MakeCloud can apply them to words that keep
    // their places. "a.twc --words 50" ends here with a usage error, "a.twc --scheme magma" goes
    // on.
    for (const char* name : {"counts", "template", "margin", "pattern", "words", "font", "min-size",
                             "max-size", "mask", "exclude", "fit-all", "fill"})
        if (parser.isSet(QString::fromLatin1(name)))
            return Usage(QStringLiteral("--%1 changes the layout; a .twc INPUT is drawn as it "
                                        "is laid out")
                             .arg(QString::fromLatin1(name)));
    return std::nullopt;
}

QString DefaultOutput(const QString& input) {
    if (input == QLatin1String("-")) return QStringLiteral("cloud.png");
    const QFileInfo info(input);
    // completeBaseName drops only the last extension: "notes/a.b.txt" gives "notes/a.b.png", and
    // "talk.txt" gives "./talk.png". The picture lands beside the input, not in the working
    // folder.
    return info.path() + '/' + info.completeBaseName() + QStringLiteral(".png");
}

std::optional<Failure> ReadOptions(const QCommandLineParser& parser, Options& o) {
    const QStringList inputs = parser.positionalArguments();
    if (inputs.size() != 1)
        return Usage(inputs.isEmpty() ? QStringLiteral("an INPUT file is needed")
                                      : QStringLiteral("only one INPUT file, please"));
    o.input = inputs.front();
    // Settled before ReadPicture runs, which reads the format from this name.
    o.output = parser.isSet(QStringLiteral("output")) ? parser.value(QStringLiteral("output"))
                                                      : DefaultOutput(o.input);
    // Comes before the values are read, so "a.twc --words x" is told that --words does not apply,
    // not that x is no number.
    if (IsCloudFile(o.input))
        if (auto f = CheckCloudInput(parser)) return f;
    if (auto f = ReadSize(parser, o)) return f;
    if (auto f = ReadPicture(parser, o)) return f;
    if (auto f = ReadDesign(parser, o)) return f;
    std::optional<int64_t> seed;
    if (auto f = ReadNumber(parser, "seed", 0, std::numeric_limits<int64_t>::max() / 2, seed))
        return f;
    // The lower limit of 0 above means the cast to an unsigned type keeps the value as it is.
    if (seed) o.seed = static_cast<uint64_t>(*seed);
    o.saveCloud = parser.value(QStringLiteral("save-cloud"));
    o.listWords = parser.isSet(QStringLiteral("list-words"));
    o.quiet = parser.isSet(QStringLiteral("quiet"));
    return std::nullopt;
}

// ---------------------------------------------------------------------------
// Reading the input.

std::optional<Failure> ReadBytes(const QString& path, const StandardInput& standardInput,
                                 QByteArray& bytes) {
    // Only the INPUT read in MakeCloud passes a reader for standard input. Template, cloud and
    // exclusion files pass nullptr, so "-" reads as empty there.
    if (path == QLatin1String("-")) {
        bytes = standardInput ? standardInput() : QByteArray();
        return std::nullopt;
    }
    // Any file that opens is read, pipes and devices too (/dev/null reads as
    // empty); where opening fails, Qt's message says why (a folder, no such
    // file, no permission).
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return BadInput(path, QStringLiteral("cannot be read: ") + file.errorString());
    bytes = file.readAll();
    // readAll returns whatever it got before an error, so the state must be checked afterwards;
    // otherwise half a file would pass for a whole one.
    if (file.error() != QFileDevice::NoError)
        return BadInput(path, QStringLiteral("cannot be read: ") + file.errorString());
    return std::nullopt;
}

// Reads a cloud file into `doc` and `text` after checking that it is one:
// long enough for the document image, with a word count and font sizes a
// cloud can have.
std::optional<Failure> ReadCloud(const QString& path, CloudDocument& doc, std::string& text) {
    QByteArray bytes;
    if (auto f = ReadBytes(path, nullptr, bytes)) return f;
    // Two lengths are tested to give two messages: a file too short even for the settings is
    // called no cloud file, one that holds the settings but not the whole document is called
    // truncated.
    if (bytes.size() < qsizetype(sizeof(CloudSettings)))
        return BadInput(path, QStringLiteral("not a cloud file (%1 bytes)").arg(bytes.size()));
    if (bytes.size() < qsizetype(kCloudDocumentSize))
        return BadInput(path, QStringLiteral("truncated cloud file (%1 of %2 bytes)")
                                  .arg(bytes.size())
                                  .arg(kCloudDocumentSize));
    CloudSettings raw;
    // The settings stand at the start of the file. Copying them into a local avoids reading the
    // byte array through a pointer that may not be aligned, and leaves `doc` untouched when the
    // check fails.
    std::memcpy(&raw, bytes.constData(), sizeof raw);
    // The word count matters most: WordList uses it as the upper index into doc.Words, so a wild
    // number must stop here.
    const bool plausible = raw.CloudWordCount >= 0 && raw.CloudWordCount <= kMaxCloudWords &&
                           raw.FontSizeMax >= 0 && raw.FontSizeMax <= 100000 &&
                           raw.FontSizeMin >= 0 && raw.FontSizeMin <= 100000;
    if (!plausible) return BadInput(path, QStringLiteral("not a cloud file"));
    // Reads the file again by its path; the bytes above serve for the checks only.
    if (ReadCloudFile(doc, text, path) != CloudFileRead::Loaded)
        return BadInput(path, QStringLiteral("cannot be read"));
    return std::nullopt;
}

// "word<TAB>count" or "word,count" lines; blank lines are skipped.
std::optional<Failure> ReadCounts(const QString& path, const std::string& text,
                                  std::vector<WordCount>& counts) {
    // CR LF stands first in the pattern so that it counts as one break. Taken as two, it would add
    // an empty line each time and put the line numbers in the messages out.
    const QStringList lines = QString::fromStdString(text).split(QRegularExpression("\r\n|\n|\r"));
    for (qsizetype n = 0; n < lines.size(); ++n) {
        const QString line = lines[n];
        if (line.trimmed().isEmpty()) continue;
        // The last tab divides word from count, and a comma is tried only when the line has no
        // tab. "New York, NY<TAB>12" gives "New York, NY" and 12; "a,b,3" gives "a,b" and 3. With
        // neither, both parts stay empty and the line is refused.
        qsizetype cut = line.lastIndexOf('\t');
        if (cut < 0) cut = line.lastIndexOf(',');
        const QString word = cut < 0 ? QString() : line.left(cut).trimmed();
        const auto count = cut < 0 ? std::nullopt : WholeNumber(line.mid(cut + 1).trimmed());
        if (word.isEmpty() || !count)
            return BadInput(QStringLiteral("%1:%2").arg(path).arg(n + 1),
                            QStringLiteral("not a word and a non-negative count: '%1'").arg(line));
        // A count of 0 is accepted here, and a word that occurs twice makes two entries. MakeCloud
        // checks that at least one count is above 0.
        counts.push_back({word.toStdString(), *count});
    }
    return std::nullopt;
}

// ---------------------------------------------------------------------------
// The cloud.

void ApplyDesign(const Options& o, CloudDocument& doc) {
    // Runs after the template's settings are copied in, so that the options given on the command
    // line win over them.
    CloudSettings& s = doc.Settings;
    if (o.margin) s.WordMarginHor = s.WordMarginVert = *o.margin;
    if (o.words) s.MaxWordCount = *o.words;
    if (o.minSize) s.FontSizeMin = *o.minSize;
    if (o.maxSize) s.FontSizeMax = *o.maxSize;
    // One bound given alone moves the other when they would cross.
    if (s.FontSizeMin > s.FontSizeMax) {
        // With sizes 10 to 40 in place, --min-size 60 gives 60 to 60 and --max-size 8 gives 8 to
        // 8: the bound the user named stays. Two named bounds that cross never get this far, as
        // ReadDesign refuses them.
        if (o.minSize)
            s.FontSizeMax = s.FontSizeMin;
        else
            s.FontSizeMin = s.FontSizeMax;
    }
    if (!o.font.isEmpty()) SetFieldString(doc, s.FontName, o.font);
    if (!o.mask.isEmpty()) {
        // Stored as an absolute path, so the name in a saved cloud does not depend on the folder
        // the command was run in.
        SetFieldString(doc, s.MaskName, QFileInfo(o.mask).absoluteFilePath());
        if (!o.pattern) s.Pattern = kPatternMask;
    }
    if (o.pattern) s.Pattern = *o.pattern;
    // The switch can only turn the setting on; without it, a template's own flag stays as it is.
    if (o.fitAll) s.FitAllWords = 1;
    // A list named is a list to leave out.
    if (!o.exclude.isEmpty()) s.HideExcludedWords = 1;
    if (o.fill) {
        s.FillCanvas = 1;
        s.FillShare = *o.fill;
    }
}

std::optional<Failure> PrepareExclusions(const Options& o, Engine& engine) {
    QByteArray bytes;
    QString path = o.exclude;
    if (path.isEmpty()) {
        // The parts are joined without a separator, so the folder path has to end in one. A list
        // that cannot be opened here is no failure and the default list takes its place, whereas
        // an unreadable --exclude file ends the command.
        path = ProgramFolderPath() + QStringLiteral("temp/exclude.txt");
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            SetExclusionList(engine.analysis, file.readAll().toStdString());
        else
            UseDefaultExclusionList(engine.analysis);
        return std::nullopt;
    }
    if (auto f = ReadBytes(path, nullptr, bytes)) return f;
    SetExclusionList(engine.analysis, bytes.toStdString());
    return std::nullopt;
}

// The source text as the window's text box hands it on: CR LF between lines.
QString TextBoxText(const std::string& utf8) {
    QString text = QString::fromStdString(utf8);
    // Every kind of line break is first brought to LF and then widened. Replacing LF directly
    // would turn an existing CR LF into CR CR LF.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace('\r', '\n');
    text.replace('\n', QLatin1String("\r\n"));
    return text;
}

// Any byte that is not a blank counts, so a text of punctuation passes; the word count tested at
// the end of MakeCloud catches that case. The cast is needed because isspace is undefined for
// negative values, which bytes of non-ASCII letters can be where char is signed.
bool HasWord(const std::string& text) {
    for (char c : text)
        if (!std::isspace(static_cast<unsigned char>(c))) return true;
    return false;
}

// Leaves the finished cloud in the engine's document and the source text in `text`, which Run
// needs again for --save-cloud.
std::optional<Failure> MakeCloud(const Options& o, const StandardInput& standardInput,
                                 Engine& engine, HeadlessHost& host, std::string& text) {
    CloudDocument& doc = *engine.doc;
    // A finished cloud is only recoloured and drawn. It does not go through CreateCloud, so its
    // words are not laid out anew.
    if (IsCloudFile(o.input)) {
        if (auto f = ReadCloud(o.input, doc, text)) return f;
        if (o.scheme) doc.Settings.ColorScheme = *o.scheme;
        if (o.readable) doc.Settings.ReadableColours = 1;
        RefreshFromDocument(engine);
        DrawCloud(engine);
        return std::nullopt;
    }
    ResetCloud(doc, ProgramFolder());
    if (!o.templateFile.isEmpty()) {
        CloudDocument shape;
        std::string ignored;
        if (auto f = ReadCloud(o.templateFile, shape, ignored)) return f;
        doc.Settings = shape.Settings;
        // Only the settings are taken from the template, not its words. Its word count would
        // therefore speak of entries this document does not have, and could hide an empty result
        // from the check at the end.
        doc.Settings.CloudWordCount = 0;
        doc.Settings.CloudLock = 0;
    }
    if (o.scheme) doc.Settings.ColorScheme = *o.scheme;
    if (o.readable) doc.Settings.ReadableColours = 1;
    ApplyDesign(o, doc);
    // The exclusion list has to be in place before the cloud is created, since that is when words
    // are left out.
    if (auto f = PrepareExclusions(o, engine)) return f;
    QByteArray bytes;
    if (auto f = ReadBytes(o.input, standardInput, bytes)) return f;
    text = TextFileToUtf8(std::string_view(bytes.constData(), size_t(bytes.size())));
    const QString name = o.input == QLatin1String("-") ? QStringLiteral("standard input") : o.input;
    // Called once the settings are final and before the cloud is created, so that the engine works
    // from the template and options just applied.
    RefreshFromDocument(engine);
    if (o.counts) {
        std::vector<WordCount> counts;
        if (auto f = ReadCounts(name, text, counts)) return f;
        bool any = false;
        for (const WordCount& c : counts) any = any || c.count > 0;
        if (!any) return BadInput(name, QStringLiteral("no words"));
        CreateCloudFromCounts(engine, counts);
    } else {
        if (!HasWord(text)) return BadInput(name, QStringLiteral("no words"));
        // CreateCloud is given no text; it goes by way of the host, so this must be set first.
        host.source = TextBoxText(text);
        CreateCloud(engine);
    }
    // Reached when the input had words but none survived, for instance when the exclusion list
    // names every one of them.
    if (doc.Settings.CloudWordCount == 0)
        return BadInput(name, QStringLiteral("no words (every word was left out)"));
    return std::nullopt;
}

QByteArray WordList(const CloudDocument& doc) {
    QByteArray list;
    // Entries count from 1, so the loop starts there and includes CloudWordCount itself. A row
    // looks like "river<TAB>12<TAB>48<TAB>yes".
    for (int i = 1; i <= doc.Settings.CloudWordCount; ++i) {
        const WordEntry& w = doc.Words[i];
        list += FieldText(doc, w.Text) + '\t' + std::to_string(w.Frequency) + '\t' +
                std::to_string(w.FontSize) + '\t' + (w.Visible != 0 ? "yes" : "no") + '\n';
    }
    return list;
}

QByteArray SkipList(const HeadlessHost& host) {
    QByteArray lines;
    // Each message is copied because the line breaks are changed and the host is const.
    for (QString message : host.messages) {
        message.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        lines += message.toUtf8() + '\n';
    }
    return lines;
}

int Run(const Options& o, const StandardInput& standardInput, RenderStreams& streams) {
    HeadlessHost host;
    // The canvas size must be known before MakeCloud, which lays out and draws the words.
    host.canvas = o.size;
    Engine engine;
    engine.host = &host;
    if (o.seed) {
        SeedRandom(engine.random, *o.seed);
        // With a time limit, the number of placement attempts would depend on the speed of the
        // machine, and the same seed could give different pictures.
        engine.settings.LimitTime = 0;
    } else {
        SeedRandomFromTimeOfDay(engine.random);
    }
    std::string text;
    if (auto f = MakeCloud(o, standardInput, engine, host, text)) {
        streams.err += ("tagwisp-render: " + f->message + '\n').toUtf8();
        return f->code;
    }
    // Both lists are added before the picture is written, so they are still printed when writing
    // it fails.
    if (!o.quiet) streams.err += SkipList(host);
    if (o.listWords) streams.out += WordList(*engine.doc);
    const QString error = WriteCloudPicture(engine.render, *engine.doc, o.output, o.picture);
    if (!error.isEmpty()) {
        streams.err += ("tagwisp-render: " + error + '\n').toUtf8();
        return kExitBadInput;
    }
    // Comes after the picture, so a failure here gives exit code 1 although the picture is already
    // written. The text is stored with CR LF line breaks, and for --counts it is the word list
    // itself.
    if (!o.saveCloud.isEmpty() &&
        !WriteCloudFile(*engine.doc, ToUtf8(TextBoxText(text)), o.saveCloud, FileOwner::User)) {
        streams.err += ("tagwisp-render: Could not write " + o.saveCloud + '\n').toUtf8();
        return kExitBadInput;
    }
    return kExitSuccess;
}

}  // namespace

// The build may set the version through the macro; without it the fixed text below is used.
QString RenderVersion() {
#ifdef TAGWISP_VERSION
    return QStringLiteral(TAGWISP_VERSION);
#else
    return QStringLiteral("1.01");
#endif
}

int RunRenderCommand(const QStringList& arguments, RenderStreams& streams,
                     const StandardInput& standardInput) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Draws a word cloud from a text, a word list with counts or a .twc cloud "
                       "file, as the Tagwisp window would, and writes it as PNG, SVG, PDF or "
                       "BMP.\n\nExit status: 0 success, 1 bad input or an output that cannot be "
                       "written, 2 a usage error."));
    // Lets "-size 800x600" stand for "--size 800x600". In return, a value cannot be glued to a
    // short option: "-o x.png" works, "-ox.png" is read as an option named "ox.png".
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    AddOptions(parser);
    // Shared by parse errors and failures from ReadOptions, so both get the same hint and exit
    // code 2.
    const auto usage = [&](const QString& message) {
        streams.err +=
            ("tagwisp-render: " + message + "\nTry 'tagwisp-render --help' for more information.\n")
                .toUtf8();
        return kExitUsage;
    };
    // parse() only reports, whereas process() would print and end the program itself, past the
    // streams the caller expects to fill.
    if (!parser.parse(arguments)) return usage(parser.errorText());
    // Help and version are answered before ReadOptions, which would insist on an INPUT.
    if (parser.isSet(QStringLiteral("help"))) {
        QString help = parser.helpText();
        // Qt names the program by the path it was started with.
        const qsizetype end = help.indexOf(QLatin1String(" [options]"));
        // "Usage: " is 7 characters long, so the text from 7 up to " [options]" is the path:
        // "Usage: ./bin/tagwisp-render [options]" becomes "Usage: tagwisp-render [options]". A
        // help text that starts differently is left as it is.
        if (help.startsWith(QLatin1String("Usage: ")) && end > 0)
            help.replace(7, end - 7, QStringLiteral("tagwisp-render"));
        streams.out += help.toUtf8();
        return kExitSuccess;
    }
    if (parser.isSet(QStringLiteral("version"))) {
        streams.out += ("tagwisp-render " + RenderVersion() + '\n').toUtf8();
        return kExitSuccess;
    }
    Options options;
    if (auto f = ReadOptions(parser, options)) return usage(f->message);
    return Run(options, standardInput, streams);
}
