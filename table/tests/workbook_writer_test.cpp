/*
 * Writes workbooks with the writer from StartWorkbook and checks them by reading the bytes back
 * through ReadWorkbook. The fixture points TMPDIR at an empty folder for the length of a test, so
 * whatever the writer leaves among its temporary files shows up there, after a finished workbook
 * as well as after a refused one.
 */
#include "table/workbook_writer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "table/table_error.h"
#include "table/workbook_reader.h"

namespace table {
namespace {

// Each test writes through a temporary folder of its own, to see that nothing is left in it.
class WorkbookWriter : public testing::Test {
protected:
    void SetUp() override {
        folder_ = std::filesystem::path(testing::TempDir()) /
                  (std::string("workbook_writer_") + testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_ / "tmp");
        // The variable belongs to the whole process, so its value is kept for TearDown. An unset
        // variable leaves this empty, which is not the same as one set to an empty text.
        if (const char* tmpdir = std::getenv("TMPDIR")) savedTmpdir_ = tmpdir;
        setenv("TMPDIR", (folder_ / "tmp").c_str(), 1);
    }
    void TearDown() override {
        if (savedTmpdir_) {
            setenv("TMPDIR", savedTmpdir_->c_str(), 1);
        } else {
            unsetenv("TMPDIR");
        }
        std::filesystem::remove_all(folder_);
    }

    // Runs a writer from start to finish. What AddRow or Finish throws goes on to the caller, so a
    // test need not know which of them refuses a cell.
    static std::string Written(const std::vector<std::vector<WorkbookCell>>& rows) {
        const auto writer = StartWorkbook();
        for (const auto& row : rows) writer->AddRow(row);
        return writer->Finish();
    }

    // ReadBack saves its file beside this folder, not in it, and so does not disturb the check.
    bool TemporaryFolderIsEmpty() const { return std::filesystem::is_empty(folder_ / "tmp"); }

    std::vector<std::vector<std::string>> ReadBack(const std::string& bytes) const {
        const auto file = folder_ / "written.xlsx";
        std::ofstream(file, std::ios::binary) << bytes;
        return ReadWorkbook(file, std::nullopt, ',');
    }

    std::filesystem::path folder_;
    std::optional<std::string> savedTmpdir_;
};

TEST_F(WorkbookWriter, WritesNumbersInTheirFormatAndTextsAsTheyAre) {
    // A cell is a text, an optional number and its format. When there is a number it is what gets
    // written: the cell with text 2 and number 2.5 reads back as 2,5. The text 001 has no number
    // and keeps its zeros.
    const std::vector<std::vector<WorkbookCell>> rows = {
        {{"N2", {}, {}}, {"Счётчик", {}, {}}, {"ΔQ, %", {}, {}}, {"Сообщение", {}, {}}},
        {{"2,36", {}, {}}, {"001", {}, {}}, {"0,1235", 0.123456, "0.0000"}, {"", {}, {}}},
        {{"", {}, {}}, {"2", 2.5, ""}, {"", {}, {}}, {"Значение вне диапазона", {}, {}}},
    };
    const std::string bytes = Written(rows);
    EXPECT_TRUE(TemporaryFolderIsEmpty());
    const std::vector<std::vector<std::string>> expected = {
        {"N2", "Счётчик", "ΔQ, %", "Сообщение"},
        {"2,36", "001", "0,1235"},
        {"", "2,5", "", "Значение вне диапазона"},
    };
    EXPECT_EQ(ReadBack(bytes), expected);
}

TEST_F(WorkbookWriter, RefusesWhatASheetCannotHoldAndLeavesNothingBehind) {
    // An XLSX cell holds at most 32767 characters, so 40000 cannot be written.
    const std::vector<std::vector<WorkbookCell>> rows = {{{std::string(40000, 'x'), {}, {}}}};
    try {
        Written(rows);
        ADD_FAILURE() << "written";
    } catch (const TableError& error) {
        EXPECT_EQ(error.kind, TableError::Kind::WorkbookNotWritten);
        EXPECT_FALSE(error.detail.empty());
    }
    EXPECT_TRUE(TemporaryFolderIsEmpty());
}

}  // namespace
}  // namespace table
