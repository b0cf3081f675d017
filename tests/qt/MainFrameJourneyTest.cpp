// Journeys through the real main window with its event loop turning: every
// editor of the tree (and the alarm, opened by its command) is opened with a
// click, a box or cell is clicked, typed into and left, the editors are
// switched, the data saved and opened again, and what the saved file holds is
// read back through the editors. Right after start-up, after a Save and after
// an Open, each edit starts on data with no unsaved change.
#include "JourneySupport.h"
#include "ShellTestSupport.h"
#include "app/Document.h"
#include "app/Editors.h"
#include "app/qt/BaseFormView.h"
#include "app/qt/CellGrid.h"
#include "app/qt/ChildFrame.h"
#include "app/qt/EditorRegistry.h"
#include "app/qt/MainFrame.h"
#include "app/qt/SpinEdit.h"
#include "codeplug/ChannelRecord.h"
#include "editors/channels/qt/ProgramView.h"
#include "editors/channels/qt/ScanChView.h"
#include "editors/settings/qt/AlarmView.h"
#include "editors/settings/qt/BasicSettingView.h"
#include "editors/settings/qt/FreqRangeDlg.h"
#include "editors/settings/qt/ModelView.h"
#include "editors/signalling/qt/DtmfView.h"
#include "editors/signalling/qt/FiveToneView.h"
#include "editors/signalling/qt/TwoToneView.h"
#include "image/Codecs.h"
#include "image/CodeplugFile.h"
#include "image/layout/Layout.h"
#include "image/layout/Record.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <functional>
#include <iostream>
#include <random>
#include <string>

namespace vmr {
namespace {

// One edit of one editor: how to open it, type a value and read it back.
struct Edit {
    const char* editor;
    std::function<void(JourneyTest&, const QString& value)> type;
    std::function<QString(JourneyTest&)> shown;
    QString values[3];   // typed in the three rounds
    QString expected[3]; // shown after the file is opened again
};

class MainFrameJourneyTest : public JourneyTest {
public:
    std::vector<Edit> Edits() {
        using J = JourneyTest;
        std::vector<Edit> edits;
        edits.push_back({"Channel setting",
                         [](J& t, const QString& v) {
                             auto* view = t.ViewOf<CProgramView>(EditorId::ChannelSetting);
                             ASSERT_NE(view, nullptr);
                             TypeIntoCell(view->Grid(), 2, ProgramForm::kColRx, v,
                                          [view] { return view->ShownEditor(); });
                         },
                         [](J& t) {
                             auto* view = t.ViewOf<CProgramView>(EditorId::ChannelSetting);
                             return view ? view->Grid()->TextMatrix(2, ProgramForm::kColRx)
                                         : QString();
                         },
                         {"146.52", "147.0", "145.125"},
                         {"146.52000", "147.00000", "145.12500"}});
        edits.push_back({"Scan channel",
                         [](J& t, const QString& v) {
                             auto* view = t.ViewOf<CScanChView>(EditorId::ScanChannel);
                             ASSERT_NE(view, nullptr);
                             TypeIntoBox(view->rxEdit, v);
                         },
                         [](J& t) {
                             auto* view = t.ViewOf<CScanChView>(EditorId::ScanChannel);
                             return view ? view->rxEdit->text() : QString();
                         },
                         {"145.5", "146.0", "144.5"},
                         {"145.50000", "146.00000", "144.50000"}});
        edits.push_back({"Basic setting",
                         [](J& t, const QString& v) {
                             auto* view = t.ViewOf<CBasicSettingView>(EditorId::BasicSetting);
                             ASSERT_NE(view, nullptr);
                             TypeIntoBox(view->optionPage->scramblerEdit, v);
                         },
                         [](J& t) {
                             auto* view = t.ViewOf<CBasicSettingView>(EditorId::BasicSetting);
                             return view ? view->optionPage->scramblerEdit->text() : QString();
                         },
                         {"3000", "3200", "3100"},
                         {"3000", "3200", "3100"}});
        edits.push_back({"DTMF",
                         [](J& t, const QString& v) {
                             auto* view = t.ViewOf<CDtmfView>(EditorId::Dtmf);
                             ASSERT_NE(view, nullptr);
                             CDtmfCodePage* page = view->codePage;
                             const auto shown = [page] { return page->ShownEditor(); };
                             if (page->grid->TextMatrix(1, DtmfCodeForm::kType).isEmpty())
                                 ChooseInCell(page->grid, 1, DtmfCodeForm::kType, 1, shown);
                             TypeIntoCell(page->grid, 1, DtmfCodeForm::kNum, v, shown);
                         },
                         [](J& t) {
                             auto* view = t.ViewOf<CDtmfView>(EditorId::Dtmf);
                             return view ? view->codePage->grid->TextMatrix(1, DtmfCodeForm::kNum)
                                         : QString();
                         },
                         {"123", "4567", "89"},
                         {"123", "4567", "89"}});
        edits.push_back(
            {"2Tone",
             [](J& t, const QString& v) {
                 auto* view = t.ViewOf<CT2View>(EditorId::TwoTone);
                 ASSERT_NE(view, nullptr);
                 view->Tabs()->setCurrentIndex(1);
                 Settle();
                 CTwoToneContactPage* page = view->contactPage;
                 const auto shown = [page] { return page->ShownEditor(); };
                 if (page->grid->TextMatrix(1, TwoToneContactForm::First).isEmpty())
                     TypeIntoCell(page->grid, 1, TwoToneContactForm::First, "1000", shown);
                 TypeIntoCell(page->grid, 1, TwoToneContactForm::Alias, v, shown);
             },
             [](J& t) {
                 auto* view = t.ViewOf<CT2View>(EditorId::TwoTone);
                 return view ? view->contactPage->grid->TextMatrix(1, TwoToneContactForm::Alias)
                             : QString();
             },
             {"BASE", "HOME", "CAR"},
             {"BASE", "HOME", "CAR"}});
        edits.push_back({"5Tone",
                         [](J& t, const QString& v) {
                             auto* view = t.ViewOf<CT5View>(EditorId::FiveTone);
                             ASSERT_NE(view, nullptr);
                             TypeIntoBox(view->selfIdEdit, v);
                         },
                         [](J& t) {
                             auto* view = t.ViewOf<CT5View>(EditorId::FiveTone);
                             return view ? view->selfIdEdit->text() : QString();
                         },
                         {"12345", "54321", "11111"},
                         {"12345", "54321", "11111"}});
        edits.push_back({"Model",
                         [](J& t, const QString& v) {
                             auto* view = t.ViewOf<CModelView>(EditorId::Model);
                             ASSERT_NE(view, nullptr);
                             TypeIntoBox(view->serialEdit, v);
                         },
                         [](J& t) {
                             auto* view = t.ViewOf<CModelView>(EditorId::Model);
                             return view ? view->serialEdit->text() : QString();
                         },
                         {"AB12", "CD34", "EF56"},
                         {"AB12", "CD34", "EF56"}});
        edits.push_back({"Alarm",
                         [](J& t, const QString& v) {
                             auto* view = t.ViewOf<CAlarmView>(EditorId::Alarm);
                             ASSERT_NE(view, nullptr);
                             TypeIntoBox(view->txTimeSpin->Edit(), v);
                         },
                         [](J& t) {
                             auto* view = t.ViewOf<CAlarmView>(EditorId::Alarm);
                             return view ? view->txTimeSpin->Edit()->text() : QString();
                         },
                         {"17", "23", "9"},
                         {"17", "23", "9"}});
        return edits;
    }
};

TEST_F(MainFrameJourneyTest, EveryEditorTakesTypingAfterStartUpSaveAndOpen) {
    std::vector<Edit> edits = Edits();
    // The VFO dialog opens on its first tab, the 30M band.
    const QString vfoValues[3] = {"28.5", "29.125", "28.25"};
    const QString vfoShown[3] = {"28.50000", "29.12500", "28.25000"};
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round == 0 ? "after start-up" : round == 1 ? "after Save" : "after Open");
        for (const Edit& e : edits) {
            SCOPED_TRACE(e.editor);
            // Each edit starts on data without an unsaved change.
            if (round >= 1) SaveAs("journey.dat");
            if (round == 2) Open("journey.dat");
            if (round >= 1) {
                ASSERT_FALSE(Marked());
            }
            OpenEditor(e.editor);
            // Switching editors keeps the mark of the edits before.
            if (round == 0 && &e != &edits.front()) {
                EXPECT_TRUE(Marked());
            }
            e.type(*this, e.values[round]);
            ASSERT_FALSE(HasFatalFailure());
            EXPECT_TRUE(Marked());
        }
        EditVfo(vfoValues[round]);
        // The modal Frequency range dialog, locked: Escape leaves it.
        WhenModalOpens([](QWidget* modal) { QTest::keyClick(modal, Qt::Key_Escape); });
        ClickTree("Frequency range");
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

        const QByteArray saved = SaveAs("round.dat");
        EXPECT_FALSE(Marked());
        // The saved bytes are the data as the editors hold them.
        const std::vector<std::uint8_t> bytes = SerializeCodeplug(ctx.image, ctx.tones);
        EXPECT_EQ(saved, QByteArray(reinterpret_cast<const char*>(bytes.data()),
                                    static_cast<qsizetype>(bytes.size())));
        ctx.image.Fill(0, kImageSize, 0x00); // nothing of it survives but the file
        Open("round.dat");
        EXPECT_FALSE(Marked());
        EXPECT_EQ(FormatFreqText(ChannelRecordView(ctx.image, RecordOffset(2)).RxFreq()),
                  edits[0].expected[round].toStdString());
        for (const Edit& e : edits) {
            SCOPED_TRACE(e.editor);
            OpenEditor(e.editor);
            EXPECT_EQ(e.shown(*this), e.expected[round]);
        }
        EXPECT_EQ(EditVfo({}), vfoShown[round]);
        EXPECT_FALSE(Marked());
    }
}

// The mark follows the data: a typed scrambler frequency keeps it when the
// editors are switched, an import sets it at once, and putting the value back
// clears it.
TEST_F(JourneyTest, TheMarkIsSetExactlyWhileTheDataDifferFromTheSaved) {
    ClickTree("Basic setting");
    auto* basic = ViewOf<CBasicSettingView>(EditorId::BasicSetting);
    ASSERT_NE(basic, nullptr);
    const QString was = basic->optionPage->scramblerEdit->text();
    TypeIntoBox(basic->optionPage->scramblerEdit, "3000");
    EXPECT_TRUE(Marked());
    ClickTree("Channel setting");
    EXPECT_TRUE(Marked());
    ClickTree("Basic setting");
    EXPECT_EQ(basic->optionPage->scramblerEdit->text(), "3000");
    EXPECT_TRUE(Marked());
    TypeIntoBox(basic->optionPage->scramblerEdit, was);
    ClickTree("Channel setting");
    EXPECT_FALSE(Marked());

    QFile list(dir.filePath("list.csv"));
    ASSERT_TRUE(list.open(QIODevice::WriteOnly));
    list.write("Location,Name,Frequency\r\n5,RPT,145.600000\r\n");
    list.close();
    prompter->listPath = list.fileName();
    prompter->answer = Prompter::Answer::Yes;
    frame->Command(cmd::kImportChannels);
    EXPECT_TRUE(Marked());
}

// After Save every open editor shows the data as stored: digits the pass
// dropped do not stay on screen to be written back by the next commit.
TEST_F(JourneyTest, EditorsShowTheImageAfterTheProgramChangedIt) {
    ClickTree("5Tone");
    auto* t5 = ViewOf<CT5View>(EditorId::FiveTone);
    ASSERT_NE(t5, nullptr);
    TypeIntoBox(t5->endIdEdit, "ABCDEF12");
    const QString typed = t5->endIdEdit->text();
    SaveAs("pass.dat");
    const QString shown = t5->endIdEdit->text();
    t5->RefreshFromImage();
    EXPECT_EQ(shown, t5->endIdEdit->text()) << "typed " << typed.toStdString();
    const RadioImage saved = ctx.image;
    frame->CommitAllViews();
    EXPECT_TRUE(ctx.image == saved); // a second commit changes nothing
    EXPECT_FALSE(Marked());

    // A write stamps its date: the Model window shows it.
    ClickTree("Model");
    auto* model = ViewOf<CModelView>(EditorId::Model);
    ASSERT_NE(model, nullptr);
    const QString before = model->dateEdit->text();
    frame->SetRadioDialogs(
        [](TransferDirection, AppContext& c, QWidget*) {
            layout::Record date(c.image, layout::writeDate::kRegion);
            date.MutableRaw(layout::writeDate::kYear)[0] = 0x26; // low byte first
            date.MutableRaw(layout::writeDate::kYear)[1] = 0x20;
            date.MutableRaw(layout::writeDate::kMonth)[0] = 0x03;
            date.MutableRaw(layout::writeDate::kDay)[0] = 0x07;
            MarkClean(c);
            return true;
        },
        [](AppContext&, QWidget*) { return false; });
    frame->Command(cmd::kWrite);
    Settle();
    EXPECT_EQ(model->dateEdit->text(), "2026-03-07") << before.toStdString();
    EXPECT_FALSE(Marked());
}

// After a Read the data belong to no file: the title says so, and Save asks
// for a name (a dated one proposed) instead of replacing the file opened before.
TEST_F(JourneyTest, SaveAfterAReadAsksForANameAndKeepsTheOpenedFile) {
    const QByteArray first = SaveAs("mine.dat");
    Open("mine.dat");
    const auto radio = [](TransferDirection, AppContext& c, QWidget*) {
        c.image[0x0000] ^= 0xFF; // the radio's data differ
        MarkClean(c);
        return true;
    };
    const auto noPort = [](AppContext&, QWidget*) { return false; };
    frame->SetRadioDialogs(radio, noPort);
    // The channel table, active, runs its own Read.
    auto* table = ViewOf<CProgramView>(EditorId::ChannelSetting);
    ASSERT_NE(table, nullptr);
    table->SetRadioDialogs(radio, noPort);
    frame->Command(cmd::kRead);
    Settle();
    EXPECT_TRUE(ctx.CurrentFile.empty());
    EXPECT_TRUE(frame->windowTitle().contains("read from the radio"))
        << frame->windowTitle().toStdString();
    prompter->savePath.clear(); // the user cancels the file dialog
    prompter->saveProposals.clear();
    frame->Command(cmd::kSave);
    ASSERT_EQ(prompter->saveProposals.size(), 1);
    EXPECT_TRUE(
        QRegularExpression("^VMR-417-\\d{8}\\.dat$").match(prompter->saveProposals[0]).hasMatch())
        << prompter->saveProposals[0].toStdString();
    EXPECT_EQ(prompter->saveDirs.value(0), QString::fromStdString(ctx.settings.DataDir));
    QFile f(dir.filePath("mine.dat"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), first);
}

// A paste into an identity box keeps the text before the first refused
// character, never the refused ones' neighbours joined.
TEST_F(JourneyTest, PasteIntoTheIdentityBoxesStopsAtTheFirstRefusedCharacter) {
    ClickTree("Model");
    auto* model = ViewOf<CModelView>(EditorId::Model);
    ASSERT_NE(model, nullptr);
    QApplication::clipboard()->setText(QString::fromUtf8("AB12-34 \u00dcn\u00efcode"));
    QTest::mouseClick(model->serialEdit, Qt::LeftButton);
    model->serialEdit->selectAll();
    QTest::keyClick(model->serialEdit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(model->serialEdit->text(), "AB12");
    // Typed one by one, a refused character is only dropped.
    model->serialEdit->selectAll();
    QTest::keyClicks(model->serialEdit, "C-D");
    EXPECT_EQ(model->serialEdit->text(), "CD");
}

// Whether a box shows its whole text.
::testing::AssertionResult ShowsWhole(QLineEdit* edit) {
    const int need = edit->fontMetrics().horizontalAdvance(edit->text());
    const int room = edit->contentsRect().width() - 4;
    if (need <= room) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << edit->objectName().toStdString() << " \"" << edit->text().toStdString() << "\" needs "
           << need << " px, has " << room;
}

// Every box, cell and header shows its widest value whole, after Tile too;
// a maximised editor keeps its boxes at a readable width.
TEST_F(JourneyTest, BoxesCellsAndHeadersShowTheirTextWhole) {
    frame->resize(1600, 1000);
    Settle();
    auto* table = ViewOf<CProgramView>(EditorId::ChannelSetting);
    ASSERT_NE(table, nullptr);
    const QFontMetrics header = table->Grid()->horizontalHeader()->fontMetrics();
    for (int c = 1; c < table->Grid()->Cols(); ++c) {
        const QString text = table->Grid()->TextMatrix(0, c);
        EXPECT_GE(table->Grid()->CellRect(0, c).width(), header.horizontalAdvance(text))
            << text.toStdString();
    }

    ClickTree("Basic setting");
    auto* basic = ViewOf<CBasicSettingView>(EditorId::BasicSetting);
    ASSERT_NE(basic, nullptr);
    basic->Tabs()->setCurrentIndex(1); // TOT
    Settle();
    for (CSpinEdit* spin : basic->totPage->spins) {
        EXPECT_TRUE(ShowsWhole(spin->Edit()));
        // The widest values of the box: "Off" and three digits.
        EXPECT_GE(spin->Edit()->contentsRect().width() - 4,
                  spin->fontMetrics().horizontalAdvance(QStringLiteral("Off")));
    }
    // Maximised on a wide window, the boxes keep a readable width.
    frame->EditorFrame(EditorId::BasicSetting)->showMaximized();
    basic->Tabs()->setCurrentIndex(0);
    Settle();
    EXPECT_LT(basic->optionPage->scramblerEdit->width(), 400);

    ClickTree("5Tone");
    auto* t5 = ViewOf<CT5View>(EditorId::FiveTone);
    ASSERT_NE(t5, nullptr);
    frame->Command(cmd::kTile);
    Settle();
    for (CSpinEdit* tone : t5->toneEdits) EXPECT_TRUE(ShowsWhole(tone->Edit()));
    frame->Command(cmd::kCascade);
    Settle();
    for (CSpinEdit* tone : t5->toneEdits) EXPECT_TRUE(ShowsWhole(tone->Edit()));

    // The Frequency range dialog's band names.
    WhenModalOpens([](QWidget* modal) {
        if (auto* dlg = qobject_cast<CFreqRangeDlg*>(modal)) {
            const QFontMetrics fm = dlg->grid->horizontalHeader()->fontMetrics();
            for (int r = 1; r < dlg->grid->Rows(); ++r) {
                const QString name = dlg->grid->TextMatrix(r, 0);
                EXPECT_GE(dlg->grid->CellRect(r, 0).width(), fm.horizontalAdvance(name) + 4)
                    << name.toStdString();
            }
        }
        QTest::keyClick(modal, Qt::Key_Escape);
    });
    ClickTree("Frequency range");
}

// The seeds of the random-input test: VMR_RANDOM_SEEDS ("7,8,9") runs more
// by hand; the default few keep the suite quick.
std::vector<unsigned> RandomSeeds() {
    std::vector<unsigned> seeds;
    const QStringList parts =
        qEnvironmentVariable("VMR_RANDOM_SEEDS").split(',', Qt::SkipEmptyParts);
    for (const QString& part : parts) {
        bool ok = false;
        const unsigned seed = part.trimmed().toUInt(&ok);
        if (ok) seeds.push_back(seed);
    }
    if (seeds.empty()) seeds = {1, 2, 3};
    return seeds;
}

// Random clicks, keys, typing, tab and window switches, Save and Open over
// every editor, through the main window. After every step the mark is set
// exactly when the data differ from the saved ones; every run ends without a
// crash and with a second commit of all editors changing nothing. The seeds
// are printed.
TEST_F(JourneyTest, RandomInputThroughTheMainWindow) {
    const QString editors[] = {"Channel setting", "VFO",   "Scan channel", "Basic setting",  "DTMF",
                               "2Tone",           "5Tone", "Model",        "Frequency range"};
    const QString typing[] = {"145.5", "0", ".",      "3000",    "ab c", "12",      "999999",
                              "x",     "",  "146,52", "AB12-34", "17",   "433.125", "D#*"};
    const int keys[] = {Qt::Key_Return, Qt::Key_Tab,  Qt::Key_Escape, Qt::Key_Up,
                        Qt::Key_Down,   Qt::Key_Left, Qt::Key_Right,  Qt::Key_Backspace};
    // Whatever modal window a step opens (a message, the VFO or Frequency
    // range dialog) is closed, as a user would.
    QTimer watchdog;
    watchdog.setInterval(10);
    QObject::connect(&watchdog, &QTimer::timeout, [] {
        if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
        if (QWidget* modal = QApplication::activeModalWidget()) {
            if (auto* dialog = qobject_cast<QDialog*>(modal))
                dialog->reject();
            else
                modal->close();
        }
    });
    watchdog.start();
    const QString file = dir.filePath("random.dat");
    prompter->openPath = file;
    prompter->savePath = file;

    for (const unsigned seed : RandomSeeds()) {
        std::cout << "[ seed     ] " << seed << std::endl;
        SCOPED_TRACE(seed);
        std::mt19937 rng(seed);
        const auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
        for (int event = 0; event < 150; ++event) {
            CBaseFormView* view = frame->ActiveView();
            QList<QWidget*> targets;
            if (view)
                for (QWidget* w : view->findChildren<QWidget*>()) {
                    if (!w->isVisible() || !w->isEnabled()) continue;
                    if (qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) ||
                        qobject_cast<QCheckBox*>(w) || qobject_cast<CCellGrid*>(w))
                        targets.push_back(w);
                }
            switch (pick(10)) {
            case 0:
                ClickTree(editors[pick(static_cast<int>(std::size(editors)))]);
                break;
            case 1:
            case 2: {
                if (targets.isEmpty()) break;
                QWidget* w = targets[pick(static_cast<int>(targets.size()))];
                if (auto* grid = qobject_cast<CCellGrid*>(w)) {
                    const int row = 1 + pick(std::min(grid->Rows() - 1, 12));
                    const int col = pick(grid->Cols());
                    QTest::mouseClick(
                        grid->viewport(), Qt::LeftButton, {},
                        grid->viewport()->mapFrom(grid, grid->CellRect(row, col).center()));
                } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
                    if (combo->count() == 0) break;
                    const int i = pick(combo->count());
                    combo->setFocus();
                    combo->setCurrentIndex(i);
                    emit combo->activated(i);
                } else {
                    QTest::mouseClick(w, Qt::LeftButton);
                }
                break;
            }
            case 3:
            case 4:
                if (auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget())) {
                    edit->selectAll();
                    QTest::keyClicks(edit, typing[pick(static_cast<int>(std::size(typing)))]);
                }
                break;
            case 5:
            case 6:
                if (QWidget* focus = QApplication::focusWidget())
                    QTest::keyClick(
                        focus, static_cast<Qt::Key>(keys[pick(static_cast<int>(std::size(keys)))]));
                break;
            case 7:
                if (auto* host = dynamic_cast<CTabHostView*>(view))
                    host->Tabs()->setCurrentIndex(pick(host->PageCount()));
                else
                    frame->MdiArea()->activateNextSubWindow();
                break;
            case 8:
                if (pick(3) == 0) frame->Command(cmd::kSave);
                break;
            case 9:
                if (pick(4) == 0 && QFile::exists(file)) frame->Command(cmd::kOpen);
                break;
            }
            Settle();
            ASSERT_FALSE(HasFatalFailure());
            // The mark is the document's: set exactly while the data differ
            // from the saved ones, after every step.
            ASSERT_EQ(Marked(), HasUnsavedChanges(ctx)) << "event " << event;
        }
        Settle();
        const bool marked = Marked();
        frame->CommitAllViews();
        const bool differs = HasUnsavedChanges(ctx);
        std::cout << "[ mark     ] " << marked << " differs " << differs << std::endl;
        // No change went unmarked, and after the commit the mark is the data's.
        if (differs) {
            EXPECT_TRUE(marked);
        }
        EXPECT_EQ(Marked(), differs);
        const RadioImage image = ctx.image;
        const ToneStandardTable tones = ctx.tones;
        frame->CommitAllViews();
        EXPECT_TRUE(ctx.image == image);
        EXPECT_TRUE(ctx.tones == tones);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        if (HasFailure()) return;
    }
}

// The channel table's tools through the main window, right after start-up:
// channels typed in, rows chosen on the number column, then sort, fill down,
// rename with its preview, bulk edit, find and go to from the context menu and
// their keys; each is one step that the table's Ctrl+Z and Ctrl+Y take back and
// do again, the mark follows, and Save writes what the table shows.
TEST_F(JourneyTest, ChannelTableToolsWorkOnTheChosenRowsAsOneStepEach) {
    using F = ProgramForm;
    auto* table = ViewOf<CProgramView>(EditorId::ChannelSetting);
    ASSERT_NE(table, nullptr);
    CCellGrid* grid = table->Grid();
    const auto shown = [table] { return table->ShownEditor(); };
    const auto column = [grid](int col) {
        QStringList s;
        for (int r = 2; r <= 4; ++r) s << grid->TextMatrix(r, col);
        return s.join(' ');
    };
    const auto clickNumber = [grid](int row, Qt::KeyboardModifiers mods = {}) {
        QWidget* header = grid->verticalHeader()->viewport();
        QTest::mouseClick(header, Qt::LeftButton, mods,
                          header->mapFrom(grid, grid->CellRect(row, 0).center()));
        Settle();
    };
    const auto chooseRows2To4 = [&] {
        clickNumber(2);
        clickNumber(4, Qt::ShiftModifier);
    };
    const auto runTool = [&](TableTool tool) {
        table->ContextMenu();
        QAction* action = table->ToolAction(tool);
        ASSERT_TRUE(action->isEnabled());
        action->trigger();
        Settle();
    };
    const auto key = [grid](Qt::Key k, Qt::KeyboardModifiers mods = Qt::ControlModifier) {
        grid->setFocus();
        QTest::keyClick(grid, k, mods);
        Settle();
    };

    const char* const rx[] = {"435", "146", "118.5"};
    for (int i = 0; i < 3; ++i) TypeIntoCell(grid, 2 + i, F::kColRx, rx[i], shown);
    ASSERT_EQ(column(F::kColRx), "435.00000 146.00000 118.50000");
    SaveAs("before.dat");
    ASSERT_FALSE(Marked());

    // Sort the chosen rows by "Rx Freq"; undo and redo on the grid's keys.
    chooseRows2To4();
    WhenModalOpens([](QWidget* dialog) {
        dialog->findChild<QComboBox*>("key")->setCurrentIndex(0);
        static_cast<QDialog*>(dialog)->accept();
    });
    runTool(TableTool::Sort);
    EXPECT_EQ(column(F::kColRx), "118.50000 146.00000 435.00000");
    EXPECT_TRUE(Marked());
    key(Qt::Key_Z);
    EXPECT_EQ(column(F::kColRx), "435.00000 146.00000 118.50000");
    EXPECT_FALSE(Marked());
    key(Qt::Key_Y);
    EXPECT_EQ(column(F::kColRx), "118.50000 146.00000 435.00000");

    // Fill down the column of the current cell (the key is shown in the menu).
    ChooseInCell(grid, 2, F::kColPower, 0, shown);
    const QPoint power = grid->viewport()->mapFrom(grid, grid->CellRect(2, F::kColPower).center());
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, power);
    Settle();
    if (QWidget* editor = shown()) QTest::keyClick(editor, Qt::Key_Escape);
    chooseRows2To4();
    EXPECT_EQ(table->ToolAction(TableTool::FillDown)->shortcut(), QKeySequence("Ctrl+D"));
    key(Qt::Key_D);
    EXPECT_EQ(column(F::kColPower), "Low Low Low");
    key(Qt::Key_Z);
    EXPECT_NE(column(F::kColPower), "Low Low Low");
    key(Qt::Key_Y);
    EXPECT_EQ(column(F::kColPower), "Low Low Low");

    // Rename from a template, the preview showing the new names first.
    chooseRows2To4();
    QString preview;
    WhenModalOpens([&preview](QWidget* dialog) {
        auto* pattern = dialog->findChild<QLineEdit*>("pattern");
        pattern->selectAll();
        QTest::keyClicks(pattern, "CH{n:02}.");
        preview = dialog->findChild<QPlainTextEdit*>("preview")->toPlainText();
        static_cast<QDialog*>(dialog)->accept();
    });
    runTool(TableTool::Rename);
    EXPECT_TRUE(preview.contains("CH01")) << preview.toStdString();
    EXPECT_TRUE(preview.contains("no key for: .")) << preview.toStdString();
    EXPECT_EQ(column(F::kColName), "CH01 CH02 CH03");
    key(Qt::Key_Z);
    EXPECT_EQ(column(F::kColName), "  ");
    key(Qt::Key_Y);
    EXPECT_EQ(column(F::kColName), "CH01 CH02 CH03");

    // Bulk edit: a checked column with its value; the summary counts first.
    chooseRows2To4();
    QString summary;
    WhenModalOpens([&summary](QWidget* dialog) {
        dialog->findChild<QCheckBox*>("use Scan")->setChecked(true);
        dialog->findChild<QComboBox*>("value Scan")->setCurrentText("Skip");
        summary = dialog->findChild<QLabel*>("summary")->text();
        static_cast<QDialog*>(dialog)->accept();
    });
    runTool(TableTool::BulkEdit);
    EXPECT_EQ(summary, "3 chosen channels: 3 will change");
    EXPECT_EQ(column(F::kColScan), "Skip Skip Skip");
    key(Qt::Key_Z);
    EXPECT_EQ(column(F::kColScan), "Allow Allow Allow");
    key(Qt::Key_Y);

    // Find by name (Ctrl+F), find next (F3), go to (Ctrl+G).
    WhenModalOpens([](QWidget* dialog) {
        dialog->findChild<QComboBox*>("by")->setCurrentIndex(1);
        QTest::keyClicks(dialog->findChild<QLineEdit*>("query"), "ch0");
        static_cast<QDialog*>(dialog)->accept();
    });
    grid->setCurrentCell(0, F::kColRx - 1);
    key(Qt::Key_F);
    EXPECT_EQ(grid->Row(), 2);
    key(Qt::Key_F3, Qt::NoModifier);
    EXPECT_EQ(grid->Row(), 3);
    table->SetNumberRunner([](QWidget*, const QString&, int& value) {
        value = 700;
        return true;
    });
    key(Qt::Key_G);
    EXPECT_EQ(grid->Row(), 700);

    // Save writes what the table shows.
    const QByteArray saved = SaveAs("tools.dat");
    EXPECT_FALSE(Marked());
    RadioImage image;
    ToneStandardTable tones;
    ASSERT_TRUE(
        LoadCodeplugBytes(std::vector<std::uint8_t>(saved.begin(), saved.end()), image, tones).ok);
    for (int n = 2; n <= 4; ++n) {
        const ChannelRecordView rec(image, RecordOffset(n));
        EXPECT_EQ(QString::fromStdString(rec.Name()), grid->TextMatrix(n, F::kColName));
        EXPECT_EQ(QString::fromStdString(FormatFreqText(rec.RxFreq())),
                  grid->TextMatrix(n, F::kColRx));
    }
}

// Cells of the channel table chosen with the mouse and the keys, and one value
// typed into all of them, through the main window: a drag, Shift+click,
// Shift+arrows, the column header; the status bar counts what was refused.
TEST_F(JourneyTest, TypingIntoChosenCellsOfTheTableStoresThemAll) {
    using F = ProgramForm;
    auto* table = ViewOf<CProgramView>(EditorId::ChannelSetting);
    ASSERT_NE(table, nullptr);
    CCellGrid* grid = table->Grid();
    const auto shown = [table] { return table->ShownEditor(); };
    const auto at = [grid](int row, int col) {
        return grid->viewport()->mapFrom(grid, grid->CellRect(row, col).center());
    };
    const auto column = [grid](int col, int first, int last) {
        QStringList s;
        for (int r = first; r <= last; ++r) s << grid->TextMatrix(r, col);
        return s.join(' ');
    };
    for (int r = 2; r <= 4; ++r) TypeIntoCell(grid, r, F::kColRx, "146", shown);

    // Shift+click chooses the block from the clicked cell; Enter edits the
    // current cell and the value goes into every chosen one.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at(2, F::kColName));
    Settle();
    if (QWidget* editor = shown()) QTest::keyClick(editor, Qt::Key_Escape);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::ShiftModifier, at(4, F::kColName));
    Settle();
    EXPECT_EQ(shown(), nullptr);
    EXPECT_EQ(grid->SelectedCells(), (std::vector<std::pair<int, int>>{
                                         {2, F::kColName}, {3, F::kColName}, {4, F::kColName}}));
    QTest::keyClick(grid, Qt::Key_Return);
    Settle();
    ASSERT_EQ(shown(), table->NameEditor());
    QTest::keyClicks(table->NameEditor(), "RPT");
    QTest::keyClick(table->NameEditor(), Qt::Key_Return);
    Settle();
    EXPECT_EQ(column(F::kColName, 2, 4), "RPT RPT RPT");
    EXPECT_TRUE(Marked());
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Z, Qt::ControlModifier);
    Settle();
    EXPECT_EQ(column(F::kColName, 2, 4), "  ");

    // Shift+arrows from channel 1, a frequency channel 1 cannot take: refused
    // there and counted in the status bar.
    grid->setCurrentCell(0, F::kColRx - 1);
    QTest::keyClick(grid, Qt::Key_Down);
    QTest::keyClick(grid, Qt::Key_Up);
    for (int i = 0; i < 3; ++i) QTest::keyClick(grid, Qt::Key_Down, Qt::ShiftModifier);
    Settle();
    EXPECT_EQ(grid->SelectedCells().size(), 4u);
    QTest::keyClick(grid, Qt::Key_Return);
    Settle();
    ASSERT_EQ(shown(), table->FreqEditor());
    table->FreqEditor()->selectAll();
    QTest::keyClicks(table->FreqEditor(), "118");
    QTest::keyClick(table->FreqEditor(), Qt::Key_Return);
    Settle();
    EXPECT_EQ(column(F::kColRx, 2, 4), "118.00000 118.00000 118.00000");
    EXPECT_NE(grid->TextMatrix(1, F::kColRx), "118.00000");
    EXPECT_EQ(frame->statusBar()->currentMessage(),
              "3 channels changed, 1 cell refused (kept its value)");

    // A drag chooses a block; the header of a column chooses all of it.
    QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, at(2, F::kColPower));
    QTest::mouseMove(grid->viewport(), at(3, F::kColPower));
    QTest::mouseMove(grid->viewport(), at(4, F::kColScan));
    QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, at(4, F::kColScan));
    Settle();
    EXPECT_EQ(grid->SelectedCells().size(), 6u);
    QWidget* header = grid->horizontalHeader()->viewport();
    QTest::mouseClick(header, Qt::LeftButton, {},
                      header->mapFrom(grid, grid->CellRect(0, F::kColScan).center()));
    Settle();
    EXPECT_EQ(grid->SelectedCells().size(), static_cast<std::size_t>(F::kLastRow));
}

// The Edit menu: Cut, Copy, Paste and Delete are enabled only where the focused
// widget takes them (a text box's selection and the clipboard, the channel
// table's rows), and act there; Undo and Redo name the step.
TEST_F(JourneyTest, TheEditMenuActsOnTheFocusedBoxAndTheTablesRows) {
    QAction* cut = frame->Action(cmd::kCut);
    QAction* copy = frame->Action(cmd::kCopy);
    QAction* paste = frame->Action(cmd::kPaste);
    QAction* del = frame->Action(cmd::kDelete);
    ASSERT_TRUE(cut && copy && paste && del);
    EXPECT_EQ(copy->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_C));
    EXPECT_EQ(del->shortcut(), QKeySequence(Qt::Key_Delete));
    EXPECT_EQ(frame->Action(cmd::kUndo)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Z));
    EXPECT_EQ(frame->Action(cmd::kRedo)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Y));
    const auto refresh = [this] {
        for (QMenu* menu : frame->menuBar()->findChildren<QMenu*>())
            if (menu->title() == "&Edit") emit menu->aboutToShow();
    };

    // The channel table's rows: copy and delete a chosen channel.
    auto* table = ViewOf<CProgramView>(EditorId::ChannelSetting);
    ASSERT_NE(table, nullptr);
    table->Grid()->setFocus();
    Settle();
    refresh();
    EXPECT_TRUE(copy->isEnabled());
    EXPECT_TRUE(del->isEnabled());
    QApplication::clipboard()->clear();
    copy->trigger();
    EXPECT_TRUE(QApplication::clipboard()->text().startsWith("Location,"));

    // A text box of the Model editor: nothing selected, nothing to cut.
    ClickTree("Model");
    auto* model = ViewOf<CModelView>(EditorId::Model);
    ASSERT_NE(model, nullptr);
    QLineEdit* serial = model->serialEdit;
    QTest::mouseClick(serial, Qt::LeftButton);
    serial->deselect();
    QApplication::clipboard()->setText("XY");
    refresh();
    EXPECT_FALSE(cut->isEnabled());
    EXPECT_FALSE(copy->isEnabled());
    EXPECT_TRUE(paste->isEnabled());
    serial->selectAll();
    refresh();
    EXPECT_TRUE(cut->isEnabled());
    EXPECT_TRUE(del->isEnabled());
    paste->trigger();
    EXPECT_EQ(serial->text(), "XY");
    QTest::keyClick(serial, Qt::Key_Return);
    Settle();
    EXPECT_EQ(ctx.undo.UndoLabel(), "Model: Serial number");
    refresh();
    EXPECT_EQ(frame->Action(cmd::kUndo)->text(), "&Undo Model: Serial number");
    EXPECT_TRUE(Marked());
}

} // namespace
} // namespace vmr
