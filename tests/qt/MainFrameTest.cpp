/*
 * Drives the main window through a fixture that registers byte-view editors over two image bytes,
 * a scripted prompter and scripted transfer and port dialogs. The tests then check start-up, tree
 * clicks, commit and refresh on window switches, file commands, transfers, help, bars and closing.
 * The fixture's lambdas capture `this`, so each factory leaves the newest view pointer and
 * counters in the fixture. The transfer callback records every direction and writes 77 into the
 * shared byte after a successful read. DTMF and 2Tone both show kSharedByte, so a commit from one
 * is seen after a refresh of the other. Two tests build their own frame instead: one from
 * RegisterEditors, one from a hand-made registry.
 */
#include "app/qt/MainFrame.h"
#include "ShellTestSupport.h"
#include "app/qt/ChildFrame.h"
#include "app/qt/EditorRegistry.h"
#include "app/qt/FileIo.h"
#include "app/qt/HelpWindow.h"
#include "editors/settings/qt/ModelView.h"
#include "image/CodeplugFile.h"

#include <QAction>
#include <QDockWidget>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace vmr {
namespace {

using test::ByteView;
using test::ScriptedPrompter;
using test::UseTestFolder;

constexpr std::size_t kChannelByte = 0xE000; // bytes the stand-in editors show
// Two editors show this byte, so a value committed by one and shown by the other proves a commit
// was followed by a refresh.
constexpr std::size_t kSharedByte = 0xE001;

class MainFrameTest : public ::testing::Test {
protected:
    // Every path points into the temporary folder, so the ini file, data folder and help file
    // belong to this test alone; no file named by HelpFile is created here.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        const std::string d = dir.path().toStdString();
        ctx.settings.AppDir = d + "/";
        ctx.settings.DataDir = d + "/DATA";
        ctx.settings.ModelName = "VMR-417";
        ctx.settings.ModelDataFile = "VMR-417.dat";
        ctx.settings.CompanyName = "Korvane";
        ctx.settings.ComPort = "/dev/ttyUSB0";
        ctx.settings.HelpFile = d + "/enHelp.chm";
        // Default.dat comes from the build folder; New reloads it, and the New test expects 0xFF
        // at the shared byte afterwards.
        ctx.settings.DefaultDataPath = std::string(VMR_BIN_DIR) + "/Default.dat";
        ctx.ini.SetPath(d + "/Program.ini");

        // A stand-in for the channel table: the main editor, committed last.
        registry.RegisterView(EditorId::ChannelSetting,
                              [this](AppContext& c, QWidget*) {
                                  // Assigning inside the return keeps `channel` on the latest
                                  // view, so after a close and reopen the pointer names the new
                                  // view.
                                  return channel = new ByteView(c.image, kChannelByte, 32778);
                              },
                              {.main = true, .commitsLast = true});
        registry.RegisterView(EditorId::Dtmf, [this](AppContext& c, QWidget*) {
            ++dtmfViews;
            return dtmf = new ByteView(c.image, kSharedByte, 32784);
        });
        registry.RegisterView(EditorId::TwoTone, [this](AppContext& c, QWidget*) {
            return twoTone = new ByteView(c.image, kSharedByte, 32785);
        });
        RegisterModelView(registry);
        // A dialog editor opens no window; after it closes, afterClose gets the band limits as
        // they were before, and the channel editor is refreshed.
        registry.RegisterDialog(EditorId::FrequencyRange,
                                [this](AppContext& c, QWidget*) {
                                    ++rangeDialogs;
                                    if (rangeEdit) rangeEdit(c);
                                },
                                {.afterClose =
                                     [](AppContext& c, const BandLimitCache& before) {
                                         // Resets the channel records that the new limits leave
                                         // outside every band, judged against the old limits
                                         // passed in.
                                         ResetChannelsOutsideBands(c, before);
                                     },
                                 .refreshAfterClose = {EditorId::ChannelSetting}});

        frame = std::make_unique<CMainFrame>(ctx, registry);
        // The frame takes ownership of the prompter; the raw pointer stays usable only while
        // `frame` lives.
        auto p = std::make_unique<ScriptedPrompter>();
        prompter = p.get();
        frame->SetPrompter(std::move(p));
        frame->SetRadioDialogs(
            [this](TransferDirection dirn, AppContext& c, QWidget*) {
                transfers.push_back(dirn);
                // Only a successful read changes the image, so a failed read must leave the views
                // as they were.
                if (dirn == TransferDirection::Read && transferSucceeds) c.image[kSharedByte] = 77;
                return transferSucceeds;
            },
            [this](AppContext& c, QWidget*) {
                // The port always changes here, and the return value decides whether the status
                // pane may show it.
                c.settings.ComPort = "/dev/ttyS3";
                return portOk;
            });
        frame->show();
    }

    // Clicks the centre of the item's rectangle in the viewport, so the tree's own click handling
    // runs; text must match exactly at any depth, or the test stops.
    void ClickTree(const QString& text) {
        QTreeWidget* tree = frame->Tree();
        const auto items = tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_FALSE(items.isEmpty()) << text.toStdString();
        const QRect r = tree->visualItemRect(items.first());
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, r.center());
    }
    int Windows() const { return static_cast<int>(frame->MdiArea()->subWindowList().size()); }
    void Activate(EditorId id) { frame->MdiArea()->setActiveSubWindow(frame->EditorFrame(id)); }
    // Copies the current image and changes only the shared byte, so each file differs from the
    // others by that one value; the returned path lies in the temporary folder.
    QString WriteCodeplug(const QString& name, std::uint8_t shared) {
        RadioImage image = ctx.image;
        image[kSharedByte] = shared;
        const QString path = dir.filePath(name);
        EXPECT_TRUE(WriteCodeplugFile(path, image, ctx.tones).ok);
        return path;
    }

    QTemporaryDir dir;
    AppContext ctx;
    EditorRegistry registry;
    ByteView* channel = nullptr;
    ByteView* dtmf = nullptr;
    int dtmfViews = 0;
    ByteView* twoTone = nullptr;
    int rangeDialogs = 0;
    std::function<void(AppContext&)> rangeEdit; // what the Frequency range dialog changes
    bool transferSucceeds = true;
    bool portOk = true;
    std::vector<TransferDirection> transfers;
    // Owned by the frame after SetUp; valid for the whole test.
    ScriptedPrompter* prompter = nullptr;
    // Declared last so it is destroyed first, before the registry and context it was built with.
    std::unique_ptr<CMainFrame> frame;
};

// A maximised editor window adds " - [title]" to the main window's title, as
// multiple-document windows do; the title of the main window itself comes first.
// "[*]" is the place of the modification mark, not shown as such.
QString OwnTitle(const QMainWindow& w) {
    // For example "Name - [Channel setting]" gives "Name", and "Name[*]" gives "Name".
    return w.windowTitle().section(" - [", 0, 0).remove(QStringLiteral("[*]"));
}

TEST_F(MainFrameTest, StartsOnTheDefaultDataWithTheChannelEditorMaximised) {
    EXPECT_EQ(OwnTitle(*frame), "VMR-417");
    ASSERT_NE(frame->EditorFrame(EditorId::ChannelSetting), nullptr);
    EXPECT_TRUE(frame->EditorFrame(EditorId::ChannelSetting)->isMaximized());
    EXPECT_EQ(frame->EditorFrame(EditorId::ChannelSetting)->windowTitle(), "Channel setting");
    EXPECT_EQ(frame->ComPane()->text(), "/dev/ttyUSB0");
    // No frequency is shown until something sets one.
    EXPECT_EQ(frame->FreqPane()->text(), "");
    EXPECT_EQ(frame->TreeBar()->windowTitle(), "Tree Bar");

    QStringList items;
    QTreeWidgetItem* root = frame->Tree()->topLevelItem(0);
    EXPECT_EQ(root->text(0), "VMR-417");
    EXPECT_TRUE(root->isExpanded());
    for (int i = 0; i < root->childCount(); ++i) items << root->child(i)->text(0);
    EXPECT_EQ(items, QStringList({"Channel setting", "VFO", "Scan channel", "Basic setting", "DTMF",
                                  "2Tone", "5Tone", "Model", "Frequency range"}));
    // Loading the default data at start-up must not count as a change.
    EXPECT_FALSE(HasUnsavedChanges(ctx));
}

// The frame and title bar lie inside the work area, not just the inside of
// the window.
TEST_F(MainFrameTest, TheWholeMainWindowLiesInTheWorkArea) {
    EXPECT_TRUE(frame->isMaximized());
    const QRect area = frame->screen()->availableGeometry();
    EXPECT_TRUE(area.contains(frame->frameGeometry()))
        << frame->frameGeometry().x() << "," << frame->frameGeometry().y();
    // Restoring the normal size must also keep the frame inside the available area.
    frame->showNormal(); // restored, it is still wholly visible
    EXPECT_TRUE(area.contains(frame->frameGeometry()));
}

TEST_F(MainFrameTest, TreeOpensOneWindowPerEditorAndASecondClickDoesNothing) {
    ClickTree("DTMF");
    ASSERT_NE(dtmf, nullptr);
    EXPECT_EQ(Windows(), 2);
    EXPECT_EQ(frame->EditorFrame(EditorId::Dtmf)->windowTitle(), "DTMF");
    // A second click on an open editor neither adds a window nor refreshes the view.
    const int refreshes = dtmf->refreshes;
    ClickTree("DTMF");
    EXPECT_EQ(Windows(), 2);
    EXPECT_EQ(dtmf->refreshes, refreshes);

    ClickTree("Model");
    EXPECT_EQ(Windows(), 3);
    EXPECT_EQ(frame->EditorFrame(EditorId::Model)->windowTitle(), "Modle");
    // No factory is registered for this item.
    ClickTree("5Tone"); // nothing registered: no window
    EXPECT_EQ(Windows(), 3);
    ClickTree("VMR-417"); // the root
    EXPECT_EQ(Windows(), 3);
}

TEST_F(MainFrameTest, AClickIsResolvedByTheItemText) {
    // A model named like an editor: its root item runs that editor.
    frame->Tree()->topLevelItem(0)->setText(0, "DTMF");
    ClickTree("DTMF");
    EXPECT_NE(frame->EditorFrame(EditorId::Dtmf), nullptr);
}

TEST_F(MainFrameTest, SwitchingWindowsCommitsTheOneLeftAndRefreshesTheOneEntered) {
    frame->OpenEditor(EditorId::Dtmf);
    frame->OpenEditor(EditorId::TwoTone);
    ASSERT_NE(twoTone, nullptr);
    Activate(EditorId::Dtmf);
    // The DTMF window is active when edited, so leaving it is what triggers the commit.
    dtmf->edit->setText("42");
    const int commits = dtmf->commits;
    Activate(EditorId::TwoTone);
    EXPECT_EQ(dtmf->commits, commits + 1);
    EXPECT_EQ(ctx.image[kSharedByte], 42);
    // 2Tone reads the byte DTMF just wrote, which shows it was refreshed on entry.
    EXPECT_EQ(twoTone->edit->text(), "42");
}

TEST_F(MainFrameTest, ClosingAnEditorCommitsAndReopeningMakesAFreshWindow) {
    frame->OpenEditor(EditorId::Dtmf);
    dtmf->edit->setText("9");
    frame->EditorFrame(EditorId::Dtmf)->CloseButton()->click();
    // Closing deletes the window later; flushing the deferred deletions lets EditorFrame return
    // null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(frame->EditorFrame(EditorId::Dtmf), nullptr);
    EXPECT_EQ(ctx.image[kSharedByte], 9);
    frame->OpenEditor(EditorId::Dtmf);
    EXPECT_EQ(dtmfViews, 2); // a new view, not the old one shown again
    // The new view reads the value the old one committed on close.
    EXPECT_EQ(dtmf->edit->text(), "9");
}

// The answer No must leave both the image and the current file untouched.
TEST_F(MainFrameTest, NewAsksFirstAndNoChangesNothing) {
    ctx.image[kSharedByte] = 5;
    ctx.CurrentFile = "/x/y.dat";
    prompter->answer = Prompter::Answer::No;
    frame->Command(cmd::kNew);
    ASSERT_EQ(prompter->asked.size(), 1);
    EXPECT_EQ(prompter->asked[0], "Warnning|Clear all data! \ncontinue?");
    EXPECT_EQ(ctx.image[kSharedByte], 5);
    EXPECT_EQ(ctx.CurrentFile, "/x/y.dat");

    prompter->answer = Prompter::Answer::Yes;
    const int refreshes = channel->refreshes;
    frame->Command(cmd::kNew);
    // Yes reloads the default data, forgets the file name and refreshes the open editor.
    EXPECT_EQ(ctx.image[kSharedByte], 0xFF); // Default.dat leaves it unused
    EXPECT_EQ(ctx.CurrentFile, "");
    EXPECT_EQ(OwnTitle(*frame), "VMR-417");
    EXPECT_GT(channel->refreshes, refreshes);
}

TEST_F(MainFrameTest, OpenRefreshesTheOpenEditorsAndSaveWritesBackWithoutADialog) {
    frame->OpenEditor(EditorId::Dtmf);
    // openPath is what the scripted open dialog returns.
    prompter->openPath = WriteCodeplug("club.dat", 33);
    frame->Command(cmd::kOpen);
    EXPECT_TRUE(prompter->told.isEmpty());
    // The open dialog starts in the data folder.
    EXPECT_EQ(prompter->openDirs.value(0), dir.path() + "/DATA");
    EXPECT_EQ(dtmf->edit->text(), "33");
    EXPECT_EQ(Windows(), 2); // the set of windows is unchanged
    // A loaded file shows in the title as "Name [ path ]".
    EXPECT_EQ(OwnTitle(*frame), "VMR-417 [ " + dir.filePath("club.dat") + " ]");

    Activate(EditorId::Dtmf);
    dtmf->edit->setText("34");
    // With a current file, Save writes to it without asking for a name.
    frame->Command(cmd::kSave);
    EXPECT_TRUE(prompter->saveProposals.isEmpty());
    AppContext reread;
    ASSERT_TRUE(
        ReadCodeplugFile(dir.filePath("club.dat").toStdString(), reread.image, reread.tones).ok);
    EXPECT_EQ(reread.image[kSharedByte], 34);
    // The saved file has the two low commit-flag bits cleared, as CommitAllViews does.
    EXPECT_EQ(reread.image[addr::kCommitFlags] & 0x03, 0);
}

TEST_F(MainFrameTest, TitleFollowsTheFileWhileAnEditorIsMaximised) {
    ASSERT_TRUE(frame->EditorFrame(EditorId::ChannelSetting)->isMaximized());
    prompter->openPath = WriteCodeplug("m.dat", 1);
    frame->Command(cmd::kOpen);
    const QString expected = "VMR-417 [ " + dir.filePath("m.dat") + " ]";
    EXPECT_EQ(OwnTitle(*frame), expected);
    frame->EditorFrame(EditorId::ChannelSetting)->showNormal();
    // With no window maximised, the title is the frame's own, with the modification placeholder.
    EXPECT_EQ(frame->windowTitle(), expected + "[*]");
    frame->EditorFrame(EditorId::ChannelSetting)->showMaximized();
    prompter->answer = Prompter::Answer::Yes;
    frame->Command(cmd::kNew);
    frame->EditorFrame(EditorId::ChannelSetting)->showNormal();
    // After New the title loses the file part.
    EXPECT_EQ(frame->windowTitle(), "VMR-417[*]");
}

TEST_F(MainFrameTest, OpenWithNoWindowOpensTheChannelEditor) {
    // Closing the main editor leaves no window at all.
    frame->EditorFrame(EditorId::ChannelSetting)->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(Windows(), 0);
    prompter->openPath = WriteCodeplug("a.dat", 1);
    frame->Command(cmd::kOpen);
    // Opening a file with no window open brings back the main editor.
    EXPECT_EQ(Windows(), 1);
    EXPECT_NE(frame->EditorFrame(EditorId::ChannelSetting), nullptr);
}

TEST_F(MainFrameTest, ARefusedFileChangesNothing) {
    QFile bad(dir.filePath("bad.dat"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    // A 5000-byte file of letters is refused when read.
    bad.write(QByteArray(5000, 'x'));
    bad.close();
    ctx.image[kSharedByte] = 12;
    // Committing first makes the snapshot match what the editors hold, so any change seen later
    // comes from the open.
    frame->CommitAllViews();
    const RadioImage before = ctx.image;
    prompter->answer = Prompter::Answer::No; // the change above need not be saved
    prompter->openPath = bad.fileName();
    frame->Command(cmd::kOpen);
    ASSERT_EQ(prompter->told.size(), 1);
    // Messages are recorded as "title|text", and the title is the model name.
    EXPECT_TRUE(prompter->told[0].startsWith("VMR-417|"));
    EXPECT_TRUE(ctx.image == before);
    EXPECT_EQ(ctx.CurrentFile, "");
    EXPECT_EQ(OwnTitle(*frame), "VMR-417");
}

TEST_F(MainFrameTest, OpenWithUnsavedEditsOffersASaveFirst) {
    const QString other = WriteCodeplug("other.dat", 40);
    prompter->openPath = other;
    frame->OpenEditor(EditorId::Dtmf);
    dtmf->edit->setText("41");

    // Cancel stops before the open dialog, so the edit stays in the image.
    prompter->answer = Prompter::Answer::Cancel; // keep the edits: no file dialog
    frame->Command(cmd::kOpen);
    EXPECT_EQ(prompter->asked.size(), 1);
    EXPECT_TRUE(prompter->openDirs.isEmpty());
    EXPECT_EQ(ctx.image[kSharedByte], 41);

    // Yes saves the edits to savePath first and then loads the chosen file.
    prompter->answer = Prompter::Answer::Yes; // saved, then the other file opens
    prompter->savePath = dir.filePath("edits.dat");
    frame->Command(cmd::kOpen);
    AppContext saved;
    ASSERT_TRUE(
        ReadCodeplugFile(dir.filePath("edits.dat").toStdString(), saved.image, saved.tones).ok);
    EXPECT_EQ(saved.image[kSharedByte], 41);
    EXPECT_EQ(ctx.image[kSharedByte], 40);
    EXPECT_EQ(dtmf->edit->text(), "40");

    // After a load there is nothing unsaved, so no question is asked.
    prompter->asked.clear(); // nothing changed since: no question
    frame->Command(cmd::kOpen);
    EXPECT_TRUE(prompter->asked.isEmpty());

    // No drops the edit and loads the file again.
    dtmf->edit->setText("42"); // answered No: the edits go
    prompter->answer = Prompter::Answer::No;
    frame->Command(cmd::kOpen);
    EXPECT_EQ(prompter->asked.size(), 1);
    EXPECT_EQ(ctx.image[kSharedByte], 40);
}

TEST_F(MainFrameTest, SaveAfterNewProposesTheModelDataFile) {
    // After New there is no current file, so Save asks for a name and proposes ModelDataFile.
    prompter->savePath = dir.filePath("first.dat");
    frame->Command(cmd::kSave);
    EXPECT_EQ(prompter->saveProposals, QStringList({"VMR-417.dat"}));
    EXPECT_TRUE(QFile::exists(dir.filePath("first.dat")));
    // The written file has a fixed size.
    EXPECT_EQ(QFile(dir.filePath("first.dat")).size(), 69632);
    EXPECT_EQ(ctx.CurrentFile, dir.filePath("first.dat").toStdString());
    EXPECT_EQ(OwnTitle(*frame), "VMR-417 [ " + dir.filePath("first.dat") + " ]");

    // Now the current file is set, so no name is proposed again.
    frame->Command(cmd::kSave); // the second save goes to the same file
    EXPECT_EQ(prompter->saveProposals.size(), 1);
}

TEST_F(MainFrameTest, AFailedSaveKeepsTheOldFileAndSaysWhy) {
    // The folder does not exist, so the write fails and one message says so.
    prompter->savePath = dir.filePath("missing-folder/x.dat");
    frame->Command(cmd::kSaveAs);
    ASSERT_EQ(prompter->told.size(), 1);
    // A failed save keeps the previous file name and title.
    EXPECT_EQ(ctx.CurrentFile, "");
    EXPECT_EQ(OwnTitle(*frame), "VMR-417");
}

TEST_F(MainFrameTest, CommitAllViewsCommitsEveryEditorAndClearsTheCommitFlags) {
    frame->OpenEditor(EditorId::Dtmf);
    // Setting every flag bit shows which bits the commit clears: 0xFF becomes 0xFC, so only the
    // two low bits go.
    ctx.image[addr::kCommitFlags] = 0xFF;
    dtmf->edit->setText("21");
    frame->CommitAllViews();
    EXPECT_EQ(ctx.image[kSharedByte], 21);
    EXPECT_EQ(ctx.image[addr::kCommitFlags], 0xFC);
}

TEST_F(MainFrameTest, CommandsReachTheActiveViewFirst) {
    // The channel view claims Read and Print, so with it active the frame passes Read to it and
    // starts no transfer.
    channel->handles = {cmd::kRead, cmd::kPrint};
    Activate(EditorId::ChannelSetting);
    frame->Command(cmd::kRead);
    EXPECT_EQ(channel->handled, std::vector<int>({cmd::kRead}));
    EXPECT_TRUE(transfers.empty());

    // Opening DTMF makes it active; it claims nothing, so the frame runs the transfer itself.
    frame->OpenEditor(EditorId::Dtmf); // another editor active: the main window reads
    frame->Command(cmd::kRead);
    EXPECT_EQ(transfers.size(), 1);
}

TEST_F(MainFrameTest, ReadCommitsThenRefreshesOnSuccessOnly) {
    frame->OpenEditor(EditorId::Dtmf);
    dtmf->edit->setText("3");
    transferSucceeds = false;
    // The unsaved edit raises one question; No goes on with the read without saving.
    prompter->answer = Prompter::Answer::No; // read without saving the edit
    frame->Command(cmd::kRead);
    EXPECT_EQ(prompter->asked.size(), 1);
    // The edit is committed before the transfer; the failed read leaves the image and view alone.
    EXPECT_EQ(ctx.image[kSharedByte], 3); // committed before the transfer
    EXPECT_EQ(dtmf->edit->text(), "3");

    transferSucceeds = true;
    frame->Command(cmd::kRead);
    // A successful read refreshes the views with the value the transfer wrote and counts as saved.
    EXPECT_EQ(dtmf->edit->text(), "77");
    EXPECT_FALSE(HasUnsavedChanges(ctx));

    dtmf->edit->setText("4");
    // Write also commits the edit before the transfer.
    frame->Command(cmd::kWrite);
    EXPECT_EQ(transfers.back(), TransferDirection::Write);
    EXPECT_EQ(ctx.image[kSharedByte], 4);
}

TEST_F(MainFrameTest, PortShowsTheChosenPortOnlyAfterOk) {
    portOk = false;
    // The dialog changed the port but returned false, so the pane keeps the old one.
    frame->Command(cmd::kPort);
    EXPECT_EQ(frame->ComPane()->text(), "/dev/ttyUSB0");
    portOk = true;
    frame->Command(cmd::kPort);
    EXPECT_EQ(frame->ComPane()->text(), "/dev/ttyS3");
}

TEST_F(MainFrameTest, FrequencyRangeIsFollowedByTheChannelCheck) {
    // The band limits are taken from the image first, so the dialog changes them from a known
    // start.
    RefreshBandLimits(ctx.bandLimits, ctx.image);
    // Channel records are 32 bytes from 0x0100; index 5 is channel 6 and index 6 is channel 7.
    const std::size_t at445 = 0x0100 + 32 * 5, at10k = 0x0100 + 32 * 6;
    ctx.image.Fill(at445, 4, 0x00); // channel 6 at 445 MHz: in "450M"
    ctx.image[at445 + 2] = 0x50;
    ctx.image[at445 + 3] = 0x44;
    ctx.image.Fill(at10k, 4, 0x00); // channel 7 at 10 kHz: in no band already
    ctx.image[at10k + 1] = 0x10;
    // The dialog lowers one band's upper receive limit, so the 445 MHz channel falls outside it.
    rangeEdit = [](AppContext& c) { c.bandLimits.RxUpper[7] = 44000000; }; // 450M narrowed
    ClickTree("Frequency range");
    EXPECT_EQ(rangeDialogs, 1);
    // Only a channel that left a band is reset; one already outside every band keeps its bytes.
    EXPECT_EQ(ctx.image[at445 + 3], 0xFF); // the default record: no frequency
    EXPECT_EQ(ctx.image[at10k + 1], 0x10); // kept
    // The channel editor is refreshed again after the dialog closes.
    EXPECT_GE(channel->refreshes, 2);
}

TEST_F(MainFrameTest, HelpWithoutAHelpFileOpensTheManualAtTheEditorsPage) {
    // No help file exists, so Help opens the built-in manual at the active editor's page.
    frame->OpenEditor(EditorId::Model);
    frame->Command(cmd::kHelp);
    EXPECT_EQ(frame->Help().LastContext(), 0x10000 + 200);
    ASSERT_NE(frame->Help().Window(), nullptr);
    EXPECT_TRUE(frame->Help().Window()->isVisible());
    EXPECT_EQ(frame->Help().Window()->CurrentPage(), "model.html");

    // Moving the manual to another page shows that the editor's help button brings it back.
    frame->Help().Window()->ShowPage("index.html");
    frame->EditorFrame(EditorId::Model)->HelpButton()->click();
    EXPECT_EQ(frame->Help().LastContext(), 0x10000 + 200);
    EXPECT_EQ(frame->Help().Window()->CurrentPage(), "model.html");
}

TEST_F(MainFrameTest, ToggleCommandsShowAndHideTheBars) {
    QAction* tree = frame->Action(cmd::kTreeView);
    EXPECT_EQ(tree->text(), "Tree View");
    EXPECT_TRUE(tree->isChecked());
    // The command hides the tree bar and unchecks its action; a second call restores both.
    frame->Command(cmd::kTreeView);
    EXPECT_TRUE(frame->TreeBar()->isHidden());
    EXPECT_FALSE(tree->isChecked());
    frame->Command(cmd::kTreeView);
    EXPECT_FALSE(frame->TreeBar()->isHidden());
    EXPECT_TRUE(tree->isChecked());
    // The tool bar and status bar follow their own state, not whether the main
    // window happens to be on screen (it is hidden during a print preview).
    frame->hide();
    // The frame is hidden during the loop, and each bar must still hide and show on its own
    // command.
    for (int id : {cmd::kToolBar, cmd::kStatusBar}) {
        QWidget* bar = id == cmd::kToolBar ? static_cast<QWidget*>(frame->ToolBar())
                                           : static_cast<QWidget*>(frame->statusBar());
        frame->Command(id);
        EXPECT_TRUE(bar->isHidden()) << id;
        EXPECT_FALSE(frame->Action(id)->isChecked()) << id;
        frame->Command(id);
        EXPECT_FALSE(bar->isHidden()) << id;
        EXPECT_TRUE(frame->Action(id)->isChecked()) << id;
    }
    frame->show();
    // The standard shortcuts are bound to New and Print.
    EXPECT_EQ(frame->Action(cmd::kNew)->shortcut(), QKeySequence("Ctrl+N"));
    EXPECT_EQ(frame->Action(cmd::kPrint)->shortcut(), QKeySequence("Ctrl+P"));
}

TEST_F(MainFrameTest, ClosingWithUnsavedChangesAsks) {
    // With nothing changed, close succeeds without a question.
    EXPECT_TRUE(frame->close()); // nothing changed: no question
    EXPECT_TRUE(prompter->asked.isEmpty());
    frame->show();

    frame->OpenEditor(EditorId::Dtmf);
    dtmf->edit->setText("99");
    prompter->answer = Prompter::Answer::Cancel;
    // Cancel keeps the window open; the question offered Cancel.
    EXPECT_FALSE(frame->close());
    EXPECT_EQ(prompter->asked.size(), 1);
    EXPECT_TRUE(prompter->askedWithCancel);

    prompter->answer = Prompter::Answer::Yes;
    prompter->savePath = dir.filePath("kept.dat");
    // Yes saves to the scripted path and then lets the window close.
    EXPECT_TRUE(frame->close());
    EXPECT_TRUE(QFile::exists(dir.filePath("kept.dat")));
}

// With the real editors: data as the program loaded them are not "changed"
// because the editors store them in their own way.
TEST(MainFrameEditors, UntouchedDataAreNeverOfferedASave) {
    QTemporaryDir dir;
    AppContext ctx;
    UseTestFolder(ctx, dir);
    EditorRegistry registry;
    RegisterEditors(registry);
    CMainFrame frame(ctx, registry);
    auto owned = std::make_unique<ScriptedPrompter>();
    ScriptedPrompter* prompter = owned.get();
    frame.SetPrompter(std::move(owned));
    frame.show();
    frame.OpenEditor(EditorId::Model);

    // Committing right after start-up must leave nothing unsaved.
    frame.CommitAllViews(); // right after start-up
    EXPECT_FALSE(HasUnsavedChanges(ctx));

    // A file as the radio might hold it, with bytes the editors tidy up.
    RadioImage radio = ctx.image;
    // Fills the first 20 channel records with a changing byte pattern that the editors rewrite in
    // their own form.
    for (std::size_t a = 0x0100; a < 0x0100 + 32 * 20; ++a)
        radio[a] = static_cast<std::uint8_t>(a * 7);
    ASSERT_TRUE(WriteCodeplugFile(dir.filePath("radio.dat"), radio, ctx.tones).ok);
    prompter->openPath = dir.filePath("radio.dat");
    prompter->answer = Prompter::Answer::No;
    frame.Command(cmd::kOpen);
    // Opening asks nothing, since no edit was made after start-up.
    EXPECT_TRUE(prompter->asked.isEmpty());
    EXPECT_EQ(ctx.CurrentFile, dir.filePath("radio.dat").toStdString());
    // Even after the editors have shown the loaded data, closing asks nothing.
    EXPECT_TRUE(frame.close());
    EXPECT_TRUE(prompter->asked.isEmpty());
}

// The main window knows no particular editor: the registrations say which one
// opens at start-up and which commits after the others.
TEST(MainFrameEditors, TheRegistrationsNameTheMainEditorAndTheLastCommit) {
    QTemporaryDir dir;
    AppContext ctx;
    UseTestFolder(ctx, dir);
    {
        // With nothing registered, the frame opens no window.
        EditorRegistry none;
        CMainFrame frame(ctx, none);
        EXPECT_TRUE(frame.MdiArea()->subWindowList().isEmpty());
    }
    ByteView* dtmf = nullptr;
    ByteView* twoTone = nullptr;
    EditorRegistry registry;
    // DTMF is named main here, so it opens maximised and no channel window exists.
    registry.RegisterView(
        EditorId::Dtmf,
        [&](AppContext& c, QWidget*) { return dtmf = new ByteView(c.image, 0xE001, 32784); },
        {.main = true, .commitsLast = true});
    registry.RegisterView(EditorId::TwoTone, [&](AppContext& c, QWidget*) {
        return twoTone = new ByteView(c.image, 0xE001, 32785);
    });
    CMainFrame frame(ctx, registry);
    frame.show();
    ASSERT_NE(frame.EditorFrame(EditorId::Dtmf), nullptr);
    EXPECT_TRUE(frame.EditorFrame(EditorId::Dtmf)->isMaximized());
    EXPECT_EQ(frame.EditorFrame(EditorId::ChannelSetting), nullptr);

    frame.OpenEditor(EditorId::TwoTone);
    // The main editor on top would commit first; it is registered to come last.
    frame.MdiArea()->setActiveSubWindow(frame.EditorFrame(EditorId::Dtmf));
    twoTone->edit->setText("5");
    // Both views share one byte; 9 staying shows that DTMF committed after 2Tone although it was
    // active.
    dtmf->edit->setText("9");
    frame.CommitAllViews();
    EXPECT_EQ(ctx.image[0xE001], 9);
}

TEST_F(MainFrameTest, ClosingAndAnsweringNoDiscards) {
    frame->OpenEditor(EditorId::Dtmf);
    dtmf->edit->setText("98");
    // No closes the window without saving, after one question.
    prompter->answer = Prompter::Answer::No;
    EXPECT_TRUE(frame->close());
    EXPECT_EQ(prompter->asked.size(), 1);
}

} // namespace
} // namespace vmr
