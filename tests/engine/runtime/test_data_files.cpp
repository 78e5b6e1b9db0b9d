/*
 * Checks the order in which a data file is looked for, against real folders in a scratch tree.
 * Each row of a table names the folders that hold the file and the variables that are set; the
 * loop builds a new tree, sets the environment, runs the search and compares the path found. A
 * last test asks for the path of the running program itself.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/runtime/DataFiles.h"
#include "support/ScopedEnv.h"

namespace fs = std::filesystem;

namespace {

// A scratch tree with the places a data file can be: an installed prefix, XDG folders, a source tree.
struct DataTree {
    // The process id keeps test processes that run at the same time out of each other's tree.
    fs::path root = fs::temp_directory_path() / ("smile-data-" + std::to_string(::getpid()));
    DataTree() {
        // The path is the same for each tree of one process, so whatever an earlier one left has
        // to go first, or its data files would be found again.
        fs::remove_all(root);
        for (const char* dir : {"prefix/bin", "override", "home/.local/share/app", "xdg-home/app",
                                "dirs-a/app", "dirs-b/app", "source"})
            fs::create_directories(root / dir);
    }
    ~DataTree() { fs::remove_all(root); }
    void put(const std::string& dir) const { std::ofstream(root / dir / "data.json") << "{}"; }
    // The folder beside the executable is relative to the program's own folder: from prefix/bin,
    // ../share/app leads to prefix/share/app. The executable itself need not exist here.
    engine::DataSearch search() const {
        return {.overrideVariable = "TINYAPP_DATA",
                .appFolder = "app",
                .besideExecutable = "../share/app",
                .sourceTree = root / "source",
                .executable = root / "prefix/bin/tinyapp"};
    }
};

} // namespace

TEST(DataFiles, TheOverrideThenBesideTheExecutableThenXdgThenTheSourceTree) {
    struct Case {
        const char* name;
        std::vector<std::string> present; // folders (under the tree) that hold the file
        bool xdgSet;                      // XDG_DATA_HOME and XDG_DATA_DIRS set, else HOME alone
        bool overrideSet;
        const char* expected; // the folder found, or "" for none
    };
    const Case cases[] = {
        {"everywhere: beside the executable first",
         {"prefix/share/app", "xdg-home/app", "source"},
         true,
         false,
         "prefix/share/app"},
        {"an installed copy under XDG_DATA_HOME",
         {"xdg-home/app", "dirs-a/app", "source"},
         true,
         false,
         "xdg-home/app"},
        {"HOME's .local/share without XDG_DATA_HOME",
         {"home/.local/share/app", "source"},
         false,
         false,
         "home/.local/share/app"},
        {"XDG_DATA_DIRS in order", {"dirs-b/app", "dirs-a/app", "source"}, true, false, "dirs-a/app"},
        {"the source tree last", {"source"}, true, false, "source"},
        {"the override alone, also over an installed copy",
         {"override", "prefix/share/app"},
         true,
         true,
         "override"},
        {"an override without the file finds nothing", {"prefix/share/app", "source"}, true, true, ""},
        {"nowhere", {}, true, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DataTree tree;
        for (const std::string& dir : c.present) {
            // Needed for prefix/share/app, which the tree does not create by itself; the other
            // folders exist already and are left as they are.
            fs::create_directories(tree.root / dir);
            tree.put(dir);
        }
        const ScopedEnv over("TINYAPP_DATA", c.overrideSet ? (tree.root / "override").c_str() : nullptr);
        const ScopedEnv home("HOME", (tree.root / "home").c_str());
        const ScopedEnv dataHome("XDG_DATA_HOME", c.xdgSet ? (tree.root / "xdg-home").c_str() : nullptr);
        // The order in this variable decides, not the order in which a row lists its folders: with
        // the file in both, dirs-a wins although the row names dirs-b first.
        const std::string dirs =
            (tree.root / "dirs-a").string() + ":relative/ignored:" + (tree.root / "dirs-b").string();
        const ScopedEnv dataDirs("XDG_DATA_DIRS", c.xdgSet ? dirs.c_str() : nullptr);
        const engine::DataFileResult found = engine::FindDataFile(tree.search(), "data.json");
        if (*c.expected == '\0') {
            EXPECT_FALSE(found.file);
            // A failed search still reports the places it looked in.
            EXPECT_FALSE(found.tried.empty());
        } else {
            ASSERT_TRUE(found.file);
            // The expected path is normalised, so a hit through prefix/bin/../share/app has to
            // come back as prefix/share/app/data.json.
            EXPECT_EQ(*found.file, (tree.root / c.expected / "data.json").lexically_normal());
        }
    }
}

TEST(DataFiles, TheRunningProgramIsKnown) {
    const fs::path self = engine::ExecutablePath();
    ASSERT_FALSE(self.empty());
    EXPECT_TRUE(fs::is_regular_file(self));
    EXPECT_TRUE(self.is_absolute());
}
