// The layers of src/ point down only: every #include "folder/..." of a source
// file names its own folder or one that its layer reaches downward in the
// table below. A header of a layer above, or of a sibling, is refused. And no
// files include each other in a circle, inside a folder either.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Each layer and the layers directly beneath it; what those reach is reached
// too. "main" stands for the files directly in src/.
const std::map<std::string, std::vector<std::string>> kLayersBeneath = {
    {"main", {"shell", "cli"}},
    {"cli", {"pipeline"}},
    {"shell", {"editing", "source", "dialogs"}},
    {"editing", {"pipeline", "platform/widgets"}},
    {"source", {"pipeline", "platform/widgets"}},
    {"dialogs", {"pipeline", "platform/widgets"}},
    {"pipeline", {"analysis", "layout", "render"}},
    {"analysis", {"document"}},
    {"layout", {"document"}},
    {"render", {"document"}},
    {"document", {"platform"}},
    {"platform/widgets", {"platform"}},
    {"platform", {}},
};

std::set<std::string> Reachable(const std::string& layer) {
    std::set<std::string> reached;
    std::vector<std::string> open = {layer};
    while (!open.empty()) {
        const std::string next = open.back();
        open.pop_back();
        if (!reached.insert(next).second) continue;
        const auto row = kLayersBeneath.find(next);
        if (row != kLayersBeneath.end())
            open.insert(open.end(), row->second.begin(), row->second.end());
    }
    return reached;
}

// The layer of a path relative to src/: its first folder, platform/widgets
// on its own, "main" for the files directly in src/.
std::string LayerOf(const fs::path& relative) {
    auto part = relative.begin();
    if (std::next(part) == relative.end()) return "main";
    const std::string first = part->string();
    if (first == "platform" && std::next(part, 2) != relative.end() &&
        std::next(part)->string() == "widgets")
        return "platform/widgets";
    return first;
}

struct Include {
    fs::path file;  // relative to src/
    int line = 0;
    std::string header;
};

std::vector<Include> IncludesOf(const fs::path& root, const fs::path& file) {
    static const std::regex quoted(R"re(^\s*#\s*include\s*"([^"]+)")re");
    std::vector<Include> found;
    std::ifstream in(file);
    std::string text;
    for (int line = 1; std::getline(in, text); ++line) {
        std::smatch match;
        if (std::regex_search(text, match, quoted))
            found.push_back({fs::relative(file, root), line, match[1].str()});
    }
    return found;
}

std::vector<Include> SourceIncludes() {
    const fs::path root = TAGWISP_SOURCE_DIR;
    std::vector<Include> all;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
        for (Include& include : IncludesOf(root, entry.path())) all.push_back(std::move(include));
    }
    return all;
}

// What an include breaks, or empty when it is allowed.
std::string Breach(const Include& include) {
    const std::string from = LayerOf(include.file);
    if (!kLayersBeneath.contains(from)) return "folder " + from + " has no row in the layer table";
    const fs::path header(include.header);
    if (!header.has_parent_path()) return {};  // a header beside the file
    const std::string to = LayerOf(header);
    if (!kLayersBeneath.contains(to)) return {};  // not a header of src/
    if (Reachable(from).contains(to)) return {};
    return from + " may not include " + to;
}

TEST(Layers, EveryIncludeOfTheSourcesPointsDown) {
    const std::vector<Include> includes = SourceIncludes();
    ASSERT_FALSE(includes.empty()) << "no sources found under " << TAGWISP_SOURCE_DIR;
    for (const Include& include : includes) {
        const std::string breach = Breach(include);
        EXPECT_TRUE(breach.empty()) << include.file.string() << ":" << include.line
                                    << " includes \"" << include.header << "\": " << breach;
    }
}

TEST(Layers, TheTableRefusesUpwardAndSiblingIncludes) {
    const struct {
        const char* file;
        const char* header;
        bool allowed;
    } cases[] = {
        {"shell/menus.cpp", "pipeline/engine.h", true},
        {"shell/menus.cpp", "platform/widgets/beep.h", true},
        {"source/text_box.cpp", "shell/command_table.h", false},
        {"source/text_box.cpp", "editing/word_edit.h", false},
        {"pipeline/create_cloud.cpp", "render/draw_cloud.h", true},
        {"render/draw_cloud.cpp", "analysis/colour_scheme.h", false},
        {"layout/horizontal.cpp", "analysis/word_count.h", false},
        {"layout/placement.h", "render/render_state.h", false},
        {"analysis/word_count.cpp", "pipeline/engine.h", false},
        {"render/font_cache.h", "document/measure.h", true},
        {"document/cloud_file.cpp", "platform/codepage.h", true},
        {"document/cloud_file.cpp", "render/canvas.h", false},
        {"platform/clock.cpp", "document/cloud_document.h", false},
        {"platform/random.cpp", "platform/widgets/beep.h", false},
        {"platform/widgets/beep.cpp", "platform/trace.h", true},
        {"platform/widgets/beep.cpp", "shell/main_window.h", false},
        {"main.cpp", "shell/main_window.h", true},
        {"main.cpp", "render/font_cache.h", true},
        {"cli/render_main.cpp", "platform/widgets/message_box.h", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Breach({c.file, 1, c.header}).empty(), c.allowed) << c.file << " -> " << c.header;
}

// A source file and its header are one unit: "shell/menus".
std::string UnitOf(const fs::path& relative) {
    return (relative.parent_path() / relative.stem()).generic_string();
}

// The units each unit includes, for the headers that exist under src/.
std::map<std::string, std::set<std::string>> UnitIncludes() {
    const fs::path root = TAGWISP_SOURCE_DIR;
    std::map<std::string, std::set<std::string>> graph;
    for (const Include& include : SourceIncludes()) {
        const std::string from = UnitOf(include.file);
        graph[from];
        fs::path header = include.header;
        if (!header.has_parent_path()) header = include.file.parent_path() / header;
        if (!fs::exists(root / header)) continue;
        const std::string to = UnitOf(header);
        if (to != from) graph[from].insert(to);
    }
    return graph;
}

// One circle of units as "a -> b -> a", or empty when there is none.
std::string FindCircle(const std::map<std::string, std::set<std::string>>& graph) {
    enum class Mark { Unseen, Open, Done };
    std::map<std::string, Mark> marks;
    std::vector<std::string> path;
    std::string circle;
    std::function<bool(const std::string&)> visit = [&](const std::string& unit) {
        marks[unit] = Mark::Open;
        path.push_back(unit);
        const auto edges = graph.find(unit);
        if (edges != graph.end()) {
            for (const std::string& next : edges->second) {
                if (marks[next] == Mark::Open) {
                    auto from = std::find(path.begin(), path.end(), next);
                    for (; from != path.end(); ++from) circle += *from + " -> ";
                    circle += next;
                    return true;
                }
                if (marks[next] == Mark::Unseen && visit(next)) return true;
            }
        }
        path.pop_back();
        marks[unit] = Mark::Done;
        return false;
    };
    for (const auto& [unit, edges] : graph)
        if (marks[unit] == Mark::Unseen && visit(unit)) return circle;
    return {};
}

TEST(Layers, NoFilesIncludeEachOtherInACircle) {
    EXPECT_EQ(FindCircle(UnitIncludes()), "");
}

TEST(Layers, CirclesAreFound) {
    const std::map<std::string, std::set<std::string>> graph = {
        {"shell/main_window", {"shell/dispatch", "shell/menus"}},
        {"shell/dispatch", {"shell/cloud_actions"}},
        {"shell/cloud_actions", {"shell/main_window"}},
        {"shell/menus", {}},
    };
    EXPECT_EQ(FindCircle(graph),
              "shell/cloud_actions -> shell/main_window -> shell/dispatch -> shell/cloud_actions");
    EXPECT_EQ(FindCircle({{"a", {"b"}}, {"b", {}}}), "");
}

}  // namespace
