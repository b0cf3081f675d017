// The main window's modification mark, its recent files and the "Verify after
// write" choice.
#include "ShellTestSupport.h"
#include "app/FormState.h"
#include "app/qt/EditorRegistry.h"
#include "app/qt/MainFrame.h"
#include "editors/settings/qt/ModelView.h"
#include "image/CodeplugFile.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace vmr {
namespace {

// The single image byte that FlagForm reads and writes.
constexpr std::size_t kFlagByte = 0xE002;

// A form over one image byte: a check box without a handler and a button
// whose handler changes nothing.
struct FlagForm : EditorForm {
    explicit FlagForm(RadioImage& image) : image_(image) {}
    void RefreshFromImage() override { flag.checked = image_[kFlagByte] != 0; }
    void CommitToImage() override { image_[kFlagByte] = flag.checked ? 1 : 0; }
    CheckField flag;

private:
    // Held by reference: the image must outlive the form, and FlagView passes the context's image.
    RadioImage& image_;
};

// The check box is bound to the form's flag, so a click commits it to kFlagByte; the button's
// handler is empty, which lets a test press a button that changes no data.
class FlagView : public CBoundView<FlagForm> {
public:
    explicit FlagView(RadioImage& image)
        : CBoundView<FlagForm>(32784, nullptr, image), check(new QCheckBox(this)),
          button(new QPushButton(this)) {
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(check);
        layout->addWidget(button);
        binder_.Bind(check, form_.flag);
        binder_.BindButton(button, [] {});
    }
    QCheckBox* check;
    QPushButton* button;
};

// Build is kept apart from SetUp so that a test can drop the window and build a new one on the
// same context and folder, for example to see what it reads back from Program.ini.
class MainFrameDocumentTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::UseTestFolder(ctx, dir);
        ctx.settings.ModelDataFile = "VMR-417.dat";
        Build();
    }
    void Build() {
        registry.RegisterView(
            EditorId::Dtmf,
            [this](AppContext& c, QWidget*) { return flags = new FlagView(c.image); },
            {.main = true});
        RegisterModelView(registry);
        frame = std::make_unique<CMainFrame>(ctx, registry);
        auto p = std::make_unique<test::ScriptedPrompter>();
        prompter = p.get();
        frame->SetPrompter(std::move(p));
        frame->show();
    }
    // Writes the current image and tones as a codeplug file in the temporary folder and returns
    // its path, ready to be handed to the prompter for Open.
    QString WriteCodeplug(const QString& name) {
        const QString path = dir.filePath(name);
        EXPECT_TRUE(WriteCodeplugFile(path.toStdString(), ctx.image, ctx.tones).ok);
        return path;
    }
    // The main window's own title; a maximised editor adds " - [title]".
    std::string Title() const { return frame->windowTitle().section(" - [", 0, 0).toStdString(); }
    // Matches the menu-bar text exactly, ampersand included (for example "&File"), and returns
    // null when no menu has that text.
    QMenu* Menu(const QString& title) const {
        for (QAction* a : frame->menuBar()->actions())
            if (a->text() == title) return a->menu();
        return nullptr;
    }
    // Emits aboutToShow first so that items filled in just before the menu appears, such as the
    // recent files, are present; hidden actions are skipped and separators come out as "-".
    QStringList MenuTexts(const QString& title) const {
        QStringList texts;
        QMenu* menu = Menu(title);
        if (!menu) return texts;
        emit menu->aboutToShow();
        for (QAction* a : menu->actions())
            if (a->isVisible()) texts << (a->isSeparator() ? QStringLiteral("-") : a->text());
        return texts;
    }

    QTemporaryDir dir;
    AppContext ctx;
    EditorRegistry registry;
    FlagView* flags = nullptr;
    test::ScriptedPrompter* prompter = nullptr;
    std::unique_ptr<CMainFrame> frame;
};

TEST_F(MainFrameDocumentTest, TheMarkFollowsUnsavedChangesAndTheTitleKeepsItsText) {
    EXPECT_EQ(Title(), QString("VMR-417[*]").toStdString());
    EXPECT_FALSE(frame->isWindowModified());

    // A handler that changes nothing leaves the mark off.
    flags->button->click();
    // Lets queued handling run before the mark is checked.
    QCoreApplication::processEvents();
    EXPECT_FALSE(frame->isWindowModified());
    // A box ticked by the user sets it; a save clears it.
    flags->check->click();
    QCoreApplication::processEvents();
    EXPECT_TRUE(frame->isWindowModified());
    // With a save path scripted, Save writes the document there, and the title then shows that
    // path in brackets.
    prompter->savePath = dir.filePath("one.dat");
    frame->Command(cmd::kSave);
    EXPECT_FALSE(frame->isWindowModified());
    EXPECT_EQ(Title(), QString("VMR-417 [ " + dir.filePath("one.dat") + " ][*]").toStdString());

    // Typing into a box of another editor stores it when the box is left,
    // which sets it; New clears it.
    frame->OpenEditor(EditorId::Model);
    auto* serial = frame->findChild<QLineEdit*>("Serial number");
    ASSERT_NE(serial, nullptr);
    serial->setFocus();
    serial->selectAll();
    QTest::keyClicks(serial, "7");
    EXPECT_FALSE(frame->isWindowModified()) << "the data do not hold the typing yet";
    QTest::keyClick(serial, Qt::Key_Return);
    EXPECT_TRUE(frame->isWindowModified());
    // Answers Yes to whatever New asks about the unsaved serial number.
    prompter->answer = Prompter::Answer::Yes;
    frame->Command(cmd::kNew);
    EXPECT_FALSE(frame->isWindowModified());
    EXPECT_EQ(Title(), QString("VMR-417[*]").toStdString());

    // Open clears it too.
    flags->check->click();
    QCoreApplication::processEvents();
    ASSERT_TRUE(frame->isWindowModified());
    prompter->answer = Prompter::Answer::No; // do not save the tick
    prompter->openPath = dir.filePath("one.dat");
    frame->Command(cmd::kOpen);
    EXPECT_FALSE(frame->isWindowModified());
}

// Five files are opened, yet the menu lists four, newest first: e.dat as &1 down to b.dat as &4,
// set off by separators just before Exit.
TEST_F(MainFrameDocumentTest, RecentFilesAreListedBeforeExitAndKeptInProgramIni) {
    QStringList paths;
    for (const char* name : {"a.dat", "b.dat", "c.dat", "d.dat", "e.dat"}) {
        paths << WriteCodeplug(name);
        prompter->openPath = paths.back();
        frame->Command(cmd::kOpen);
    }
    const QStringList file = MenuTexts("&File");
    const qsizetype exit = file.indexOf("E&xit(&X)");
    ASSERT_GE(exit, 6);
    EXPECT_EQ(file.mid(exit - 6, 6), (QStringList{"-", "&1 " + paths[4], "&2 " + paths[3],
                                                  "&3 " + paths[2], "&4 " + paths[1], "-"}));
    EXPECT_EQ(file.value(exit - 7), "Import fro&m text…"); // the list follows the import items

    // A new window reads the list back from Program.ini.
    frame.reset();
    // The rebuilt window has the same File menu layout, so the first recent entry sits at the same
    // position as before, and only four paths were kept.
    Build();
    EXPECT_EQ(MenuTexts("&File").mid(exit - 5, 1), QStringList{"&1 " + paths[4]});
    EXPECT_EQ(frame->Recent().Paths().size(), 4u);
}

TEST_F(MainFrameDocumentTest, ChoosingARecentFileOpensItOrDropsItWhenItIsGone) {
    const QString kept = WriteCodeplug("kept.dat");
    const QString gone = WriteCodeplug("gone.dat");
    for (const QString& p : {kept, gone}) {
        prompter->openPath = p;
        frame->Command(cmd::kOpen);
    }
    ASSERT_TRUE(QFile::remove(gone));

    // The missing file is named in one message and dropped from the list, leaving only kept.dat;
    // the open document and its title stay as they were.
    frame->OnOpenRecent(gone);
    ASSERT_EQ(prompter->told.size(), 1);
    EXPECT_TRUE(prompter->told[0].contains(gone));
    EXPECT_EQ(frame->Recent().Paths(), std::vector<std::string>{kept.toStdString()});
    EXPECT_EQ(Title(),
              QString("VMR-417 [ " + gone + " ][*]").toStdString()); // nothing else changed

    // With unsaved changes it asks as Open does; Cancel keeps everything.
    flags->check->click();
    prompter->answer = Prompter::Answer::Cancel;
    frame->OnOpenRecent(kept);
    EXPECT_EQ(prompter->asked.size(), 1);
    EXPECT_EQ(Title(), QString("VMR-417 [ " + gone + " ][*]").toStdString());
    prompter->answer = Prompter::Answer::No;
    frame->OnOpenRecent(kept);
    EXPECT_EQ(Title(), QString("VMR-417 [ " + kept + " ][*]").toStdString());
    EXPECT_FALSE(frame->isWindowModified());
}

// The Setting menu holds Port, a separator and the verify choice; each trigger flips the setting
// and writes "1" or "0" under Programmer/VerifyAfterWrite in the ini.
TEST_F(MainFrameDocumentTest, VerifyAfterWriteIsASettingKeptInProgramIni) {
    const QStringList setting = MenuTexts("&Setting");
    EXPECT_EQ(setting, (QStringList{"Port", "-", "Verify after write"}));
    QAction* verify = frame->VerifyAfterWriteAction();
    EXPECT_TRUE(verify->isCheckable());
    EXPECT_FALSE(verify->isChecked());
    verify->trigger();
    EXPECT_TRUE(ctx.settings.VerifyAfterWrite);
    EXPECT_EQ(ctx.ini.GetString("Programmer", "VerifyAfterWrite", ""), "1");
    verify->trigger();
    EXPECT_FALSE(ctx.settings.VerifyAfterWrite);
    EXPECT_EQ(ctx.ini.GetString("Programmer", "VerifyAfterWrite", ""), "0");
}

} // namespace
} // namespace vmr
