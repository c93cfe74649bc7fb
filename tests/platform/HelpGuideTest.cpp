// The user guide against the program: every help context the program can open has its topic
// in the guide, and every link and picture of the guide leads somewhere.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "platform/HelpTopics.h"

namespace fs = std::filesystem;
using platform::HelpTopic;

namespace {

std::string ReadText(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

bool HasAnchor(const std::string& page, const std::string& anchor)
{
    return page.find("id=\"" + anchor + "\"") != std::string::npos;
}

// The source files of the program under a folder: headers only, or headers and sources.
std::vector<fs::path> Sources(const fs::path& folder, bool headersOnly = false)
{
    std::vector<fs::path> files;
    for (const auto& e : fs::recursive_directory_iterator(folder))
        if (e.is_regular_file() && (e.path().extension() == ".h" || (!headersOnly && e.path().extension() == ".cpp")))
            files.push_back(e.path());
    return files;
}

// The windows and sheet pages of the program: the classes that the windows' headers declare
// derived from a dialog, a main window or a page, leaving out the bases that other windows
// derive from. (Widgets private to a source file are parts of a window, not windows.)
std::set<std::string> WindowClasses()
{
    static const std::regex decl(R"(class\s+(\w+)\s*(?:final\s*)?:\s*public\s+(\w+))");
    static const std::set<std::string> windowBases = {"QDialog", "QMainWindow", "QWidget", "CDialogNonModale",
                                                      "CPaginaCondizioni", "CDialogLimitiSegni"};
    std::map<std::string, std::string> baseOf;
    for (const char* part : {"src/ui", "src/frame"})
        for (const fs::path& f : Sources(fs::path(PRONOVA_SOURCE_DIR) / part, true)) {
            const std::string text = ReadText(f);
            for (std::sregex_iterator it(text.begin(), text.end(), decl), end; it != end; ++it)
                baseOf[(*it)[1]] = (*it)[2];
        }
    std::set<std::string> bases;
    for (const auto& [cls, base] : baseOf) bases.insert(base);
    std::set<std::string> windows;
    for (const auto& [cls, base] : baseOf)
        if (windowBases.count(base) && !bases.count(cls)) windows.insert(cls);
    return windows;
}

// The help context ids written in the program's code: the help ids of its windows and of its
// message boxes (0 is no help).
std::set<unsigned> HelpIdsInCode()
{
    static const std::regex id(R"((?:HelpId|helpId)\s*=\s*(\d+))");
    std::set<unsigned> ids;
    for (const fs::path& f : Sources(fs::path(PRONOVA_SOURCE_DIR) / "src")) {
        const std::string text = ReadText(f);
        for (std::sregex_iterator it(text.begin(), text.end(), id), end; it != end; ++it)
            if (const unsigned n = static_cast<unsigned>(std::stoul((*it)[1]))) ids.insert(n);
    }
    return ids;
}

}  // namespace

TEST(HelpGuide, EveryHelpContextOfTheProgramHasItsTopic)
{
    const fs::path guide = fs::path(PRONOVA_SOURCE_DIR) / "resources" / "help";
    std::map<std::string, std::string> pages;
    std::set<unsigned> ids;
    std::set<std::string> windows;
    for (const HelpTopic& t : platform::HelpTopics()) {
        EXPECT_TRUE(ids.insert(t.id).second) << "two topics for the id " << t.id;
        if (t.window) { EXPECT_TRUE(windows.insert(t.window).second) << "two topics for " << t.window; }
        if (!pages.count(t.page)) {
            ASSERT_TRUE(fs::is_regular_file(guide / t.page)) << t.page;
            pages[t.page] = ReadText(guide / t.page);
        }
        EXPECT_TRUE(HasAnchor(pages[t.page], t.anchor)) << t.id << ": " << t.page << "#" << t.anchor;
        EXPECT_EQ(platform::FindHelpTopic(t.id), &t);
        if (t.window) { EXPECT_EQ(platform::WindowHelpTopic(t.window), &t); }
    }
    // Every message box and window mode with a help id opens a topic.
    const std::set<unsigned> inCode = HelpIdsInCode();
    EXPECT_GE(inCode.size(), 8u);
    for (unsigned id : inCode) EXPECT_NE(platform::FindHelpTopic(id), nullptr) << "no topic for the help id " << id;
    // F1 in every window and sheet page opens a topic, and the table names no window that does
    // not exist.
    const std::set<std::string> inProgram = WindowClasses();
    EXPECT_GE(inProgram.size(), 60u);
    for (const std::string& w : inProgram) EXPECT_TRUE(windows.count(w)) << "no topic for the window " << w;
    for (const std::string& w : windows) EXPECT_TRUE(inProgram.count(w)) << "no window " << w;
    EXPECT_EQ(platform::WindowHelpTopic("QDialog"), nullptr);
}

TEST(HelpGuide, EveryLinkAndPictureOfTheGuideResolves)
{
    // The guide as shipped: its pages with the pictures the build draws.
    const fs::path guide = PNV_STAGED_HELP;
    ASSERT_TRUE(fs::is_regular_file(guide / platform::kHelpStartPage));
    static const std::regex ref(R"((?:href|src)\s*=\s*"([^"]*)\")");
    std::map<fs::path, std::string> pages;
    for (const auto& e : fs::directory_iterator(guide))
        if (e.path().extension() == ".html") pages[e.path().filename()] = ReadText(e.path());
    ASSERT_GE(pages.size(), 5u);
    std::set<fs::path> linked = {platform::kHelpStartPage};
    std::size_t pictures = 0;
    for (const auto& [name, text] : pages) {
        for (std::sregex_iterator it(text.begin(), text.end(), ref), end; it != end; ++it) {
            const std::string target = (*it)[1];
            if (target.find("://") != std::string::npos || target.rfind("mailto:", 0) == 0) continue;
            const std::size_t hash = target.find('#');
            const std::string file = target.substr(0, hash);
            const std::string anchor = hash == std::string::npos ? std::string() : target.substr(hash + 1);
            const fs::path to = file.empty() ? name : fs::path(file).lexically_normal();
            EXPECT_TRUE(fs::is_regular_file(guide / to)) << name << ": " << target;
            if (to.extension() == ".png") ++pictures;
            if (to.extension() == ".html") {
                linked.insert(to);
                if (!anchor.empty() && pages.count(to)) {
                    EXPECT_TRUE(HasAnchor(pages.at(to), anchor)) << name << ": " << target;
                }
            }
        }
    }
    EXPECT_GE(pictures, 5u);
    for (const auto& [name, text] : pages) EXPECT_TRUE(linked.count(name)) << name << " is linked from no page";
}
