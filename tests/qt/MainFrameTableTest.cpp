// The main window with the real channel table: its own Read, the questions
// before data are replaced, modal editors and the derived data of the image.
#include "ShellTestSupport.h"
#include "app/Editors.h"
#include "app/Shell.h"
#include "app/qt/CellGrid.h"
#include "app/qt/ChildFrame.h"
#include "app/qt/EditorRegistry.h"
#include "app/qt/MainFrame.h"
#include "codeplug/ChannelRecord.h"
#include "editors/channels/qt/ProgramView.h"
#include "image/Codecs.h"
#include "image/CodeplugFile.h"

#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace vmr {
namespace {

constexpr std::size_t kShown = 0xE001; // the byte the stand-in DTMF editor shows
constexpr std::size_t kToneA = 0xCF90; // tone A of two-tone system 0, in tenths

class MainFrameTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::UseTestFolder(ctx, dir);
        RegisterEditors(registry);
        registry.RegisterView(EditorId::Dtmf, [this](AppContext& c, QWidget*) {
            return dtmf = new test::ByteView(c.image, kShown, 32784);
        });
        frame = std::make_unique<CMainFrame>(ctx, registry);
        auto owned = std::make_unique<test::ScriptedPrompter>();
        prompter = owned.get();
        frame->SetPrompter(std::move(owned));
        frame->SetRadioDialogs(
            [this](TransferDirection d, AppContext& c, QWidget*) { return Transfer(d, c); },
            [](AppContext&, QWidget*) { return false; });
        frame->show();
        frame->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
        table = dynamic_cast<CProgramView*>(frame->ActiveView());
        ASSERT_NE(table, nullptr);
        table->SetRadioDialogs(
            [this](TransferDirection d, AppContext& c, QWidget*) { return Transfer(d, c); },
            [](AppContext&, QWidget*) { return false; });
    }

    // The radio: a read puts radioByte at kShown and marks the data clean, as
    // the real transfer dialog does.
    bool Transfer(TransferDirection d, AppContext& c) {
        transfers.push_back(d);
        sentCoefficient = ReadWord(c.image, addr::kTwoToneCoefficients);
        if (d == TransferDirection::Read) {
            c.image[kShown] = radioByte;
            MarkClean(c);
        }
        return true;
    }
    static int ReadWord(const RadioImage& image, std::size_t a) {
        return image[a] | image[a + 1] << 8;
    }

    // Types text into the "Rx Freq" cell of row, leaving the editor open.
    void TypeRx(int row, const char* text) {
        CCellGrid* grid = table->Grid();
        grid->setFocus();
        grid->setCurrentCell(row - 1, ProgramForm::kColRx - 1);
        QTest::keyClick(grid, Qt::Key_Return);
        ASSERT_EQ(table->ShownEditor(), table->FreqEditor());
        QTest::keyClicks(table->FreqEditor(), text);
    }

    QTemporaryDir dir;
    AppContext ctx;
    EditorRegistry registry;
    std::unique_ptr<CMainFrame> frame;
    test::ScriptedPrompter* prompter = nullptr;
    CProgramView* table = nullptr;
    test::ByteView* dtmf = nullptr;
    std::vector<TransferDirection> transfers;
    std::uint8_t radioByte = 0x5A;
    int sentCoefficient = -1;
};

TEST_F(MainFrameTableTest, ClosingAfterTheTablesOwnReadAsksNothing) {
    // A radio whose channels hold bytes the editors store in a tidier form.
    table->SetRadioDialogs(
        [](TransferDirection dirn, AppContext& c, QWidget*) {
            if (dirn != TransferDirection::Read) return false;
            for (std::size_t a = 0x0120; a < 0x0120 + 32 * 20; ++a)
                c.image[a] = static_cast<std::uint8_t>(a * 7);
            MarkClean(c); // as the real transfer dialog does
            return true;
        },
        [](AppContext&, QWidget*) { return false; });
    frame->Command(cmd::kRead);
    prompter->answer = Prompter::Answer::Cancel;
    EXPECT_TRUE(frame->close());
    EXPECT_TRUE(prompter->asked.isEmpty()) << prompter->asked.join("; ").toStdString();
}

// Every other open editor shows the radio's data after the table's own Read;
// its next commit must not put the old data back.
TEST_F(MainFrameTableTest, TheTablesOwnReadRefreshesEveryOpenEditor) {
    frame->OpenEditor(EditorId::Dtmf);
    ASSERT_NE(dtmf, nullptr);
    EXPECT_EQ(dtmf->edit->text(), "255");
    frame->MdiArea()->setActiveSubWindow(frame->EditorFrame(EditorId::ChannelSetting));
    ASSERT_EQ(frame->ActiveView(), table);
    frame->Command(cmd::kRead);
    EXPECT_EQ(transfers, std::vector<TransferDirection>{TransferDirection::Read});
    EXPECT_EQ(dtmf->edit->text(), "90");
    frame->CommitAllViews();
    EXPECT_EQ(ctx.image[kShown], 0x5A);
    EXPECT_FALSE(HasUnsavedChanges(ctx));
}

// Both Reads, the main window's and the table's own, offer to save unsaved
// edits first: Cancel stops, No reads, Yes saves and reads.
TEST_F(MainFrameTableTest, ReadOffersToSaveUnsavedEditsFirst) {
    frame->OpenEditor(EditorId::Dtmf);
    int row = 10;
    for (const EditorId active : {EditorId::ChannelSetting, EditorId::Dtmf}) {
        SCOPED_TRACE(active == EditorId::Dtmf ? "main window" : "table");
        for (const Prompter::Answer answer :
             {Prompter::Answer::Cancel, Prompter::Answer::No, Prompter::Answer::Yes}) {
            SCOPED_TRACE(static_cast<int>(answer));
            frame->MdiArea()->setActiveSubWindow(frame->EditorFrame(EditorId::ChannelSetting));
            TypeRx(++row, "145.1");
            frame->MdiArea()->setActiveSubWindow(frame->EditorFrame(active));
            prompter->asked.clear();
            prompter->answer = answer;
            prompter->savePath = dir.filePath("before-read.dat");
            transfers.clear();
            frame->Command(cmd::kRead);
            EXPECT_EQ(prompter->asked.size(), 1);
            EXPECT_EQ(transfers.size(), answer == Prompter::Answer::Cancel ? 0u : 1u);
            if (answer == Prompter::Answer::Cancel) {
                EXPECT_FALSE(IsChannelEmpty(ctx.image, row)); // committed, kept
            }
            if (answer == Prompter::Answer::Yes) {
                AppContext saved;
                // Saved where the user chose; the data read belong to no file.
                EXPECT_TRUE(ctx.CurrentFile.empty());
                ASSERT_TRUE(
                    ReadCodeplugFile(prompter->savePath.toStdString(), saved.image, saved.tones)
                        .ok);
                EXPECT_FALSE(IsChannelEmpty(saved.image, row));
            }
        }
    }
}

// The Frequency range dialog works on the image: an edit still open in the
// table reaches the image before it runs and is shown after it.
TEST_F(MainFrameTableTest, AModalEditorRunsOnCommittedEdits) {
    bool seen = false;
    registry.RegisterDialog(
        EditorId::FrequencyRange,
        [&](AppContext& c, QWidget*) { seen = !IsChannelEmpty(c.image, 4); },
        {.afterClose = [](AppContext& c,
                          const BandLimitCache& before) { ResetChannelsOutsideBands(c, before); },
         .refreshAfterClose = {EditorId::ChannelSetting}});
    TypeRx(4, "146.52");
    frame->OpenEditor(EditorId::FrequencyRange);
    EXPECT_TRUE(seen);
    EXPECT_EQ(table->Grid()->TextMatrix(4, ProgramForm::kColRx), "146.52000");
    EXPECT_EQ(ChannelRecordView(ctx.image, RecordOffset(4)).RxFreq(), 14652000);
}

// With the table closed, Save and Write still send tone-detector coefficients
// computed from the tones as they are now.
TEST_F(MainFrameTableTest, SaveAndWriteDeriveTheImageWithTheTableClosed) {
    frame->EditorFrame(EditorId::ChannelSetting)->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(frame->EditorFrame(EditorId::ChannelSetting), nullptr);
    const int fresh = ToneCoefficient(10000);
    for (const int command : {cmd::kSaveAs, cmd::kWrite}) {
        SCOPED_TRACE(command);
        ctx.image[kToneA] = 0x10; // 1000.0 Hz, as a two-tone editor stores it
        ctx.image[kToneA + 1] = 0x27;
        ctx.image[addr::kTwoToneCoefficients] = 0;
        ctx.image[addr::kTwoToneCoefficients + 1] = 0;
        prompter->savePath = dir.filePath("derived.dat");
        frame->Command(command);
        if (command == cmd::kSaveAs) {
            AppContext saved;
            ASSERT_TRUE(ReadCodeplugFile(ctx.CurrentFile, saved.image, saved.tones).ok);
            EXPECT_EQ(ReadWord(saved.image, addr::kTwoToneCoefficients), fresh);
        } else {
            EXPECT_EQ(sentCoefficient, fresh);
        }
    }
}

} // namespace
} // namespace vmr
