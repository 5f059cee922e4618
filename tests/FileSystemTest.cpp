// The content file layer: whole-file reads, file and folder checks, and the
// folder listing the scene list is built from.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "engine/platform/FileSystem.h"

namespace fs = std::filesystem;
using Engine::FileSystem;

namespace {

class FileSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("lumivarra_fs_" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "scenes" / "nested.scene");
        Write("scenes/B.scene", "b");
        Write("scenes/A.scene", std::string("a\0z", 3));
        Write("scenes/notes.txt", "x");
        Write("scenes/Empty.scene", "");
    }
    void TearDown() override { fs::remove_all(dir_); }
    void Write(const std::string& rel, const std::string& bytes) {
        std::ofstream(dir_ / rel, std::ios::binary) << bytes;
    }
    std::string Path(const std::string& rel) const { return (dir_ / rel).string(); }
    fs::path dir_;
};

TEST_F(FileSystemTest, ReadsWholeFilesAndRefusesWhatIsNotAFile) {
    std::string text;
    ASSERT_TRUE(FileSystem::ReadAll(Path("scenes/A.scene"), text));
    EXPECT_EQ(text, std::string("a\0z", 3));
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(FileSystem::ReadAll(Path("scenes/B.scene"), bytes));
    EXPECT_EQ(bytes, std::vector<uint8_t>{'b'});
    EXPECT_TRUE(FileSystem::ReadAll(Path("scenes/Empty.scene"), text));
    EXPECT_TRUE(text.empty());
    // A bigger file, every byte value, read whole.
    std::string big(200001, '\0');
    for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>((i * 131 + i / 7) & 0xFF);
    Write("scenes/Big.bin", big);
    ASSERT_TRUE(FileSystem::ReadAll(Path("scenes/Big.bin"), bytes));
    EXPECT_EQ(bytes, std::vector<uint8_t>(big.begin(), big.end()));

    ASSERT_EQ(::mkfifo(Path("scenes/Pipe.scene").c_str(), 0644), 0);
    text = "stale";
    // A FIFO, a folder and a missing file: refused at once (a FIFO would block a read).
    for (const char* rel : {"scenes/Pipe.scene", "scenes/nested.scene", "scenes/Missing.scene"}) {
        SCOPED_TRACE(rel);
        EXPECT_FALSE(FileSystem::IsFile(Path(rel)));
        EXPECT_FALSE(FileSystem::ReadAll(Path(rel), text));
        EXPECT_TRUE(text.empty());
    }
    EXPECT_TRUE(FileSystem::IsFolder(Path("scenes")));
    EXPECT_FALSE(FileSystem::IsFolder(Path("scenes/A.scene")));
    EXPECT_FALSE(FileSystem::IsFile(""));
}

TEST_F(FileSystemTest, ListsOnlyRegularFilesWithTheExtensionSorted) {
    EXPECT_EQ(FileSystem::ListFiles(Path("scenes"), ".scene"),
              (std::vector<std::string>{"A.scene", "B.scene", "Empty.scene"}));
    EXPECT_TRUE(FileSystem::ListFiles(Path("missing"), ".scene").empty());
    // On the desktop the content is a folder found beside the program.
    EXPECT_EQ(FileSystem::PackedContent(), "");
}

}  // namespace
