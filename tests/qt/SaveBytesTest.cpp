// The bytes a Save writes after a scripted set of edits in every editor,
// driven through the main window: boxes typed into and left, lists chosen,
// checks clicked, grid cells typed into, spin boxes, the VFO dialog. Each
// editor's edits are saved to a file of their own, once on the data as the
// program starts and once on a file opened again; every file is pinned by its
// checksum and by the byte ranges in which it differs from the data saved
// unedited. However the program stores an edit (at once or when the window is
// left), the same user actions must give the same file.
//
// VMR_RECORD_SAVES=1 prints the table of the files as they come out.
#include "JourneySupport.h"
#include "app/qt/SpinEdit.h"
#include "editors/channels/qt/ProgramView.h"
#include "editors/channels/qt/ScanChView.h"
#include "editors/settings/qt/AlarmView.h"
#include "editors/settings/qt/BasicSettingView.h"
#include "editors/settings/qt/ModelView.h"
#include "editors/signalling/qt/DtmfView.h"
#include "editors/signalling/qt/FiveToneView.h"
#include "editors/signalling/qt/TwoToneView.h"

#include <QCheckBox>
#include <QTabWidget>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace vmr {
namespace {

// FNV-1a over the file, as 16 hex digits.
std::string Checksum(const QByteArray& bytes) {
    // The basis is xored with each byte before the multiply, in file order. An empty file
    // therefore prints as "cbf29ce484222325".
    std::uint64_t h = 0xcbf29ce484222325ULL;
    for (const char c : bytes) {
        h ^= static_cast<std::uint8_t>(c);
        h *= 0x100000001b3ULL;
    }
    // This holds 16 hex digits plus the terminating null that snprintf always writes.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
    return text;
}

// The ranges in which two files differ, "0x0123-0x0125 0x2000" (ends included).
std::string DifferingRanges(const QByteArray& a, const QByteArray& b) {
    // Offsets print with at least four hex digits, so offsets past 0xffff take five, as in
    // "0x10f00". Ranges are joined by single spaces, and equal files give an empty string.
    std::string out;
    // The scan runs to the longer size, and any byte that only one file has counts as differing.
    // For a = "abcd" and b = "abXYd", offsets 2 to 4 differ and the result is "0x0002-0x0004".
    const qsizetype n = std::max(a.size(), b.size());
    qsizetype i = 0;
    while (i < n) {
        // A byte matches only when both files have it and it is equal, so a length change always
        // ends in a differing range.
        const auto same = [&](qsizetype k) { return k < a.size() && k < b.size() && a[k] == b[k]; };
        if (same(i)) {
            ++i;
            continue;
        }
        // This extends the run to the first matching byte or the end; i then points one past the
        // run.
        const qsizetype start = i;
        while (i < n && !same(i)) ++i;
        char text[32];
        // A run of one byte prints as a single offset rather than "start-start".
        if (i - 1 == start)
            std::snprintf(text, sizeof text, "0x%04llx", static_cast<long long>(start));
        else
            std::snprintf(text, sizeof text, "0x%04llx-0x%04llx", static_cast<long long>(start),
                          static_cast<long long>(i - 1));
        if (!out.empty()) out += ' ';
        out += text;
    }
    return out;
}

// This is one row of the recorded table, in the same layout the record mode prints. The checksum
// is Checksum's 16 hex digits and the ranges are DifferingRanges against start.dat.
struct SavedFile {
    const char* name;
    const char* checksum;
    const char* ranges;
};

// Recorded from the program before the editors stored their edits at once.
const SavedFile kExpected[] = {
    {"start.dat", "202d965b516eef8b", ""},
    {"0-Channel setting.dat", "c712177bebf14ccc",
     "0x1120-0x1127 0x112c 0x1132 0x1138-0x113b 0x1180-0x1187 0xdc80 0xdd00"},
    {"0-Scan channel.dat", "f407f8f4c5436f27",
     "0x1120-0x1127 0x112c 0x1132 0x1138-0x113b 0x1180-0x1187 0xd900-0xd907 0xd90c 0xd918-0xd91a "
     "0xdc80 0xdd00"},
    {"0-Basic setting.dat", "ee536413297a9fde",
     "0x1120-0x1127 0x112c 0x1132 0x1138-0x113b 0x1180-0x1187 0xd900-0xd907 0xd90c 0xd918-0xd91a "
     "0xdc28-0xdc2b 0xdc2f-0xdc30 0xdc38 0xdc80 0xdd00"},
    {"0-DTMF.dat", "0e4d165a290d36e7",
     "0x1120-0x1127 0x112c 0x1132 0x1138-0x113b 0x1180-0x1187 0xd900-0xd907 0xd90c 0xd918-0xd91a "
     "0xdc28-0xdc2b 0xdc2f-0xdc30 0xdc38 0xdc80 0xdd00 0xe6b7-0xe6ba 0xe6e0-0xe6e1 0xe760-0xe762 "
     "0xe770-0xe775 0xe777"},
    {"0-2Tone.dat", "a69f4fe54c57ce85",
     "0x1120-0x1127 0x112c 0x1132 0x1138-0x113b 0x1180-0x1187 0xd900-0xd907 0xd90c 0xd918-0xd91a "
     "0xdc28-0xdc2b 0xdc2f-0xdc30 0xdc38 0xdc80 0xdd00 0xdf80-0xdf85 0xdf8d 0xe180-0xe182 "
     "0xe188-0xe18b 0xe6b7-0xe6ba 0xe6e0-0xe6e1 0xe760-0xe762 0xe770-0xe775 0xe777"},
    {"0-5Tone.dat", "7f4850e317668914",
     "0x0102 0x1120-0x1127 0x112c 0x1132 0x1138-0x113b 0x1180-0x1187 0xd900-0xd907 0xd90c "
     "0xd918-0xd91a 0xdc28-0xdc2b 0xdc2f-0xdc30 0xdc38 0xdc80 0xdd00 0xdf80-0xdf85 0xdf8d "
     "0xe180-0xe182 0xe188-0xe18b 0xe282 0xe2b8-0xe2be 0xe2c0-0xe2c4 0xe6b7-0xe6ba 0xe6e0-0xe6e1 "
     "0xe760-0xe762 0xe770-0xe775 0xe777"},
    {"0-Model.dat", "c6eb5a8458fe9593",
     "0x0102 0x1120-0x1127 0x112c 0x1132 0x1138-0x113b 0x1180-0x1187 0xd900-0xd907 0xd90c "
     "0xd918-0xd91a 0xdc28-0xdc2b 0xdc2f-0xdc30 0xdc38 0xdc80 0xdd00 0xdf80-0xdf85 0xdf8d "
     "0xe180-0xe182 0xe188-0xe18b 0xe282 0xe2b8-0xe2be 0xe2c0-0xe2c4 0xe6b7-0xe6ba 0xe6e0-0xe6e1 "
     "0xe760-0xe762 0xe770-0xe775 0xe777 0x10f00-0x10f07"},
    {"0-Alarm.dat", "1ca2c0f951d85c91",
     "0x0102 0x1120-0x1127 0x112c 0x1132 0x1138-0x113b 0x1180-0x1187 0xd900-0xd907 0xd90c "
     "0xd918-0xd91a 0xdc28-0xdc2b 0xdc2f-0xdc30 0xdc38 0xdc70 0xdc72 0xdc80 0xdd00 0xdf80-0xdf85 "
     "0xdf8d 0xe180-0xe182 0xe188-0xe18b 0xe282 0xe2b8-0xe2be 0xe2c0-0xe2c4 0xe6b7-0xe6ba "
     "0xe6e0-0xe6e1 0xe760-0xe762 0xe770-0xe775 0xe777 0x10f00-0x10f07"},
    {"0-VFO.dat", "fdc8e82fbef72af9",
     "0x0102 0x1120-0x1127 0x112c 0x1132 0x1138-0x113b 0x1180-0x1187 0xd900-0xd907 0xd90c "
     "0xd918-0xd91a 0xda42 0xda46 0xdc28-0xdc2b 0xdc2f-0xdc30 0xdc38 0xdc70 0xdc72 0xdc80 0xdd00 "
     "0xdf80-0xdf85 0xdf8d 0xe180-0xe182 0xe188-0xe18b 0xe282 0xe2b8-0xe2be 0xe2c0-0xe2c4 "
     "0xe6b7-0xe6ba 0xe6e0-0xe6e1 0xe760-0xe762 0xe770-0xe775 0xe777 0xe8e2 0xe8e6 "
     "0x10f00-0x10f07"},
    {"1-Channel setting.dat", "ef28e629145c20e0",
     "0x1120-0x1127 0x112c 0x1138-0x113a 0x1180-0x1187 0x1192 0xdc80 0xdd00"},
    {"1-Scan channel.dat", "f65685de6012da4d",
     "0x1120-0x1127 0x112c 0x1138-0x113a 0x1180-0x1187 0x1192 0xd900-0xd907 0xd90c 0xd918-0xd91b "
     "0xdc80 0xdd00"},
    {"1-Basic setting.dat", "656c7c2c1c809534",
     "0x1120-0x1127 0x112c 0x1138-0x113a 0x1180-0x1187 0x1192 0xd900-0xd907 0xd90c 0xd918-0xd91b "
     "0xdc20 0xdc28 0xdc2a-0xdc2b 0xdc2f-0xdc30 0xdc38 0xdc80 0xdd00"},
    {"1-DTMF.dat", "0766faebc05ddccd",
     "0x1120-0x1127 0x112c 0x1138-0x113a 0x1180-0x1187 0x1192 0xd900-0xd907 0xd90c 0xd918-0xd91b "
     "0xdc20 0xdc28 0xdc2a-0xdc2b 0xdc2f-0xdc30 0xdc38 0xdc80 0xdd00 0xe6b0 0xe6b7-0xe6ba "
     "0xe6e0-0xe6e1 0xe760-0xe763 0xe770-0xe775 0xe777"},
    {"1-2Tone.dat", "871d8207bdcf01f6",
     "0x1120-0x1127 0x112c 0x1138-0x113a 0x1180-0x1187 0x1192 0xd900-0xd907 0xd90c 0xd918-0xd91b "
     "0xdc20 0xdc28 0xdc2a-0xdc2b 0xdc2f-0xdc30 0xdc38 0xdc80 0xdd00 0xdf80-0xdf85 0xdf8d "
     "0xe180-0xe183 0xe188-0xe18b 0xe6b0 0xe6b7-0xe6ba 0xe6e0-0xe6e1 0xe760-0xe763 0xe770-0xe775 "
     "0xe777"},
    {"1-5Tone.dat", "099188bba4224950",
     "0x1120-0x1127 0x112c 0x1138-0x113a 0x1180-0x1187 0x1192 0xd900-0xd907 0xd90c 0xd918-0xd91b "
     "0xdc20 0xdc28 0xdc2a-0xdc2b 0xdc2f-0xdc30 0xdc38 0xdc80 0xdd00 0xdf80-0xdf85 0xdf8d "
     "0xe180-0xe183 0xe188-0xe18b 0xe2b8-0xe2b9 0xe2c0-0xe2c4 0xe6b0 0xe6b7-0xe6ba 0xe6e0-0xe6e1 "
     "0xe760-0xe763 0xe770-0xe775 0xe777"},
    {"1-Model.dat", "cf70b492695be323",
     "0x1120-0x1127 0x112c 0x1138-0x113a 0x1180-0x1187 0x1192 0xd900-0xd907 0xd90c 0xd918-0xd91b "
     "0xdc20 0xdc28 0xdc2a-0xdc2b 0xdc2f-0xdc30 0xdc38 0xdc80 0xdd00 0xdf80-0xdf85 0xdf8d "
     "0xe180-0xe183 0xe188-0xe18b 0xe2b8-0xe2b9 0xe2c0-0xe2c4 0xe6b0 0xe6b7-0xe6ba 0xe6e0-0xe6e1 "
     "0xe760-0xe763 0xe770-0xe775 0xe777 0x10f00-0x10f07"},
    {"1-Alarm.dat", "671ad63f3dc0bbca",
     "0x1120-0x1127 0x112c 0x1138-0x113a 0x1180-0x1187 0x1192 0xd900-0xd907 0xd90c 0xd918-0xd91b "
     "0xdc20 0xdc28 0xdc2a-0xdc2b 0xdc2f-0xdc30 0xdc38 0xdc72 0xdc80 0xdd00 0xdf80-0xdf85 0xdf8d "
     "0xe180-0xe183 0xe188-0xe18b 0xe2b8-0xe2b9 0xe2c0-0xe2c4 0xe6b0 0xe6b7-0xe6ba 0xe6e0-0xe6e1 "
     "0xe760-0xe763 0xe770-0xe775 0xe777 0x10f00-0x10f07"},
    {"1-VFO.dat", "cdb93eae33e0b54a",
     "0x1120-0x1127 0x112c 0x1138-0x113a 0x1180-0x1187 0x1192 0xd900-0xd907 0xd90c 0xd918-0xd91b "
     "0xda41-0xda42 0xda45-0xda46 0xdc20 0xdc28 0xdc2a-0xdc2b 0xdc2f-0xdc30 0xdc38 0xdc72 0xdc80 "
     "0xdd00 0xdf80-0xdf85 0xdf8d 0xe180-0xe183 0xe188-0xe18b 0xe2b8-0xe2b9 0xe2c0-0xe2c4 0xe6b0 "
     "0xe6b7-0xe6ba 0xe6e0-0xe6e1 0xe760-0xe763 0xe770-0xe775 0xe777 0xe8e1-0xe8e2 0xe8e5-0xe8e6 "
     "0x10f00-0x10f07"},
};

// The fixture's helpers are static so the script lambdas can call them without a capture. Their
// ASSERTs return only from the helper, so callers check HasFatalFailure afterwards.
class SaveBytesTest : public JourneyTest {
public:
    // A list box given the entry at index, as a user picks it.
    static void Choose(QComboBox* combo, int index) {
        // The box must be on screen, so a list on a tab page needs that tab shown first.
        ASSERT_NE(combo, nullptr);
        ASSERT_TRUE(combo->isVisible());
        // This opens the popup with a real click, then closes it so it does not hold the mouse and
        // keyboard for later steps.
        QTest::mouseClick(combo, Qt::LeftButton);
        Settle();
        if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
        combo->setFocus();
        // setCurrentIndex alone does not emit activated in Qt. The signal is sent by hand, as a
        // user's pick would send it.
        combo->setCurrentIndex(index);
        emit combo->activated(index);
        Settle();
    }
    // A real mouse click toggles the box from whatever state it is in. Each run of a script
    // therefore flips the setting rather than setting a fixed value.
    static void Click(QCheckBox* check) {
        ASSERT_NE(check, nullptr);
        ASSERT_TRUE(check->isVisible());
        QTest::mouseClick(check, Qt::LeftButton);
        Settle();
    }
    // This only switches the page, without checking visibility. It is needed before Choose or
    // Click on widgets of that page.
    static void Tab(QTabWidget* tabs, int index) {
        tabs->setCurrentIndex(index);
        Settle();
    }

    // The scripted edits of each editor; round 0 or 1 picks the values.
    struct Script {
        // This name is passed to OpenEditor and is also used in the saved file's name,
        // "<round>-<editor>.dat".
        const char* editor;
        std::function<void(SaveBytesTest&, int round)> run;
    };
    // The editors are listed in a fixed order, which must stay in step with kExpected. Rebuilding
    // the list on each call keeps no state between calls.
    std::vector<Script> Scripts() {
        using T = SaveBytesTest;
        std::vector<Script> s;
        s.push_back(
            {"Channel setting", [](T& t, int r) {
                 auto* v = t.ViewOf<CProgramView>(EditorId::ChannelSetting);
                 ASSERT_NE(v, nullptr);
                 // This reports which in-cell editor the view shows at the moment, for the cell
                 // helpers.
                 const auto shown = [v] { return v->ShownEditor(); };
                 // Row 2 gets a frequency, a name and a power, and row 5 gets only a frequency.
                 // Each value depends on the round so the two rounds write different bytes.
                 TypeIntoCell(v->Grid(), 2, ProgramForm::kColRx, r ? "438.5" : "146.52", shown);
                 TypeIntoCell(v->Grid(), 2, ProgramForm::kColName, r ? "RPT" : "HOME", shown);
                 ChooseInCell(v->Grid(), 2, ProgramForm::kColPower, r ? 0 : 1, shown);
                 TypeIntoCell(v->Grid(), 5, ProgramForm::kColRx, r ? "145.0" : "433.125", shown);
             }});
        s.push_back({"Scan channel", [](T& t, int r) {
                         auto* v = t.ViewOf<CScanChView>(EditorId::ScanChannel);
                         ASSERT_NE(v, nullptr);
                         TypeIntoBox(v->rxEdit, r ? "146.0" : "145.5");
                         TypeIntoBox(v->nameEdit, r ? "EDGE" : "LOW");
                         Choose(v->powerCombo, r ? 0 : 1);
                     }});
        s.push_back({"Basic setting", [](T& t, int r) {
                         auto* v = t.ViewOf<CBasicSettingView>(EditorId::BasicSetting);
                         ASSERT_NE(v, nullptr);
                         // Each tab is shown before its widgets are used, because Choose asserts
                         // the list box is visible.
                         Tab(v->Tabs(), 0);
                         TypeIntoBox(v->optionPage->scramblerEdit, r ? "3200" : "3000");
                         Choose(v->optionPage->lists[0], r ? 0 : 1);
                         TypeIntoBox(v->optionPage->volumeSpin->Edit(), r ? "3" : "12");
                         Tab(v->Tabs(), 1);
                         TypeIntoBox(v->totPage->spins[0]->Edit(), r ? "60" : "120");
                         Tab(v->Tabs(), 2);
                         Choose(v->keyPage->keys[0], r ? 1 : 2);
                     }});
        s.push_back({"DTMF", [](T& t, int r) {
                         auto* v = t.ViewOf<CDtmfView>(EditorId::Dtmf);
                         ASSERT_NE(v, nullptr);
                         Tab(v->Tabs(), 0);
                         CDtmfCodePage* page = v->codePage;
                         const auto shown = [page] { return page->ShownEditor(); };
                         // A type is chosen only when row 1 has none, so the script also works on
                         // data where the row is already typed.
                         if (page->grid->TextMatrix(1, DtmfCodeForm::kType).isEmpty())
                             ChooseInCell(page->grid, 1, DtmfCodeForm::kType, 1, shown);
                         TypeIntoCell(page->grid, 1, DtmfCodeForm::kNum, r ? "4567" : "123", shown);
                         TypeIntoBox(page->selfIdEdit, r ? "987" : "321");
                         // The side tone toggles, so its stored bit ends opposite to how the round
                         // found it.
                         Click(page->sideToneCheck);
                         Choose(page->speedList, r ? 0 : 2);
                         Tab(v->Tabs(), 1);
                         TypeIntoBox(v->pttIdPage->upEdits[0], r ? "55" : "12");
                     }});
        s.push_back(
            {"2Tone", [](T& t, int r) {
                 auto* v = t.ViewOf<CT2View>(EditorId::TwoTone);
                 ASSERT_NE(v, nullptr);
                 Tab(v->Tabs(), 0);
                 TypeIntoBox(v->systemPage->aliasEdit, r ? "FIRE" : "BASE");
                 // Only the first of these three boxes that is shown gets clicked; break stops
                 // after one. If none is shown, nothing is clicked.
                 for (QCheckBox* c : {v->systemPage->sideToneCheck, v->systemPage->idleReplyCheck,
                                      v->systemPage->beepCheck})
                     if (c->isVisible()) {
                         Click(c);
                         break;
                     }
                 Tab(v->Tabs(), 1);
                 CTwoToneContactPage* page = v->contactPage;
                 const auto shown = [page] { return page->ShownEditor(); };
                 // The first tone is filled in only when the row has none, so the alias edit lands
                 // on a row that has one.
                 if (page->grid->TextMatrix(1, TwoToneContactForm::First).isEmpty())
                     TypeIntoCell(page->grid, 1, TwoToneContactForm::First, "1000", shown);
                 TypeIntoCell(page->grid, 1, TwoToneContactForm::Alias, r ? "HOME" : "CAR", shown);
             }});
        s.push_back({"5Tone", [](T& t, int r) {
                         auto* v = t.ViewOf<CT5View>(EditorId::FiveTone);
                         ASSERT_NE(v, nullptr);
                         TypeIntoBox(v->selfIdEdit, r ? "54321" : "12345");
                         Click(v->beepCheck);
                         Choose(v->groupList, r ? 0 : 1);
                         TypeIntoBox(v->endIdEdit, r ? "99" : "ABCDEF12");
                     }});
        s.push_back({"Model", [](T& t, int r) {
                         auto* v = t.ViewOf<CModelView>(EditorId::Model);
                         ASSERT_NE(v, nullptr);
                         TypeIntoBox(v->serialEdit, r ? "CD34" : "AB12");
                     }});
        s.push_back({"Alarm", [](T& t, int r) {
                         auto* v = t.ViewOf<CAlarmView>(EditorId::Alarm);
                         ASSERT_NE(v, nullptr);
                         TypeIntoBox(v->txTimeSpin->Edit(), r ? "23" : "17");
                         Choose(v->alarmTypeList, r ? 0 : 1);
                     }});
        return s;
    }

    QByteArray start;
    std::vector<std::pair<std::string, QByteArray>> files;

    // The saved bytes are kept in order for the final comparison, and the save must clear the
    // mark. The file name is streamed so a failure tells which save it was.
    void Keep(const std::string& name) {
        files.emplace_back(name, SaveAs(QString::fromStdString(name)));
        ASSERT_FALSE(Marked()) << name;
    }
};

TEST_F(SaveBytesTest, SaveAfterScriptedEditsInEveryEditorGivesTheRecordedFiles) {
    // The unedited save is both the first row of the table and the base every other file's ranges
    // are measured against.
    start = SaveAs("start.dat");
    files.emplace_back("start.dat", start);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "after start-up" : "after Open");
        // Round 1 reloads the unedited file, so both rounds start from the same bytes. Within a
        // round, edits are never taken back, so each file also carries every earlier editor's
        // edits of that round.
        if (round == 1) Open("start.dat");
        for (const Script& s : Scripts()) {
            SCOPED_TRACE(s.editor);
            OpenEditor(s.editor);
            s.run(*this, round);
            // This stops the test if a helper's ASSERT failed inside the script, since that
            // failure only returned from the helper.
            ASSERT_FALSE(HasFatalFailure());
            EXPECT_TRUE(Marked());
            Keep(std::to_string(round) + "-" + s.editor + ".dat");
        }
        // The VFO dialog runs after all editors, so its file is the last of each round.
        EditVfo(round ? "29.125" : "28.5");
        EXPECT_TRUE(Marked());
        Keep(std::to_string(round) + "-VFO.dat");
    }

    // Record mode prints each file as an initializer row and returns before comparing, so
    // recording never fails on a stale table.
    if (qEnvironmentVariableIsSet("VMR_RECORD_SAVES")) {
        for (const auto& [name, bytes] : files)
            std::printf("    {\"%s\", \"%s\",\n     \"%s\"},\n", name.c_str(),
                        Checksum(bytes).c_str(), DifferingRanges(start, bytes).c_str());
        return;
    }
    // The counts must match before kExpected is indexed by the position of each file.
    ASSERT_EQ(files.size(), std::size(kExpected));
    for (std::size_t i = 0; i < files.size(); ++i) {
        SCOPED_TRACE(files[i].first);
        EXPECT_EQ(files[i].first, kExpected[i].name);
        // Ranges are compared before the checksum because a mismatch there shows where the bytes
        // went wrong.
        EXPECT_EQ(DifferingRanges(start, files[i].second), kExpected[i].ranges);
        EXPECT_EQ(Checksum(files[i].second), kExpected[i].checksum);
    }
}

// Every editor's scripted edits through the main window, right after start-up
// and after Open: each ended edit is one step of the document, Edit -> Undo
// takes them all back to the bytes before the script (image and five-tone
// table), Edit -> Redo does them again to the bytes after it, and the mark
// follows the data at every step.
TEST_F(SaveBytesTest, EveryEditorsEditsAreUndoneAndRedoneThroughTheEditMenu) {
    // The file is saved only so that round 1 has a start.dat to open.
    SaveAs("start.dat");
    QAction* undo = frame->Action(cmd::kUndo);
    QAction* redo = frame->Action(cmd::kRedo);
    ASSERT_NE(undo, nullptr);
    ASSERT_NE(redo, nullptr);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "after start-up" : "after Open");
        if (round == 1) {
            Open("start.dat");
            EXPECT_FALSE(ctx.undo.CanUndo()) << "Open starts a new history";
            EXPECT_FALSE(undo->isEnabled());
        }
        for (const Script& s : Scripts()) {
            SCOPED_TRACE(s.editor);
            OpenEditor(s.editor);
            // Image, tone table, mark and history depth are taken before the script so that undo
            // can be checked against them.
            const RadioImage image = ctx.image;
            const ToneStandardTable tones = ctx.tones;
            const bool marked = Marked();
            const std::size_t steps = ctx.undo.UndoCount();
            s.run(*this, round);
            ASSERT_FALSE(HasFatalFailure());
            // This settles once more so that any edit still pending lands in the document before
            // the edited state is taken.
            Settle();
            const RadioImage edited = ctx.image;
            const ToneStandardTable editedTones = ctx.tones;
            // The script must add at least one step to the history; how many is not fixed, so it
            // is counted below.
            ASSERT_GT(ctx.undo.UndoCount(), steps) << "the edits are in the document";
            EXPECT_TRUE(Marked());
            EXPECT_TRUE(undo->isEnabled());
            const std::string label = ctx.undo.UndoLabel();
            EXPECT_EQ(undo->text().toStdString(), "&Undo " + label);
            // A rfind at position 0 equal to 0 means the label starts with the text. The channel
            // grid's last step is labelled "Typing"; every other editor's starts with the editor
            // name.
            EXPECT_EQ(
                label.rfind(std::string(s.editor) == "Channel setting" ? "Typing" : s.editor, 0),
                0u)
                << label;
            // Exactly the steps this script added are undone, which leaves the earlier editors'
            // steps in place.
            const std::size_t made = ctx.undo.UndoCount() - steps;
            for (std::size_t i = 0; i < made; ++i) {
                undo->trigger();
                Settle();
                // At every intermediate step, the mark must agree with whether the data differs
                // from the last save.
                EXPECT_EQ(Marked(), HasUnsavedChanges(ctx));
            }
            // Undoing all the script's steps must restore both the image and the tone table
            // exactly.
            EXPECT_TRUE(ctx.image == image);
            EXPECT_TRUE(ctx.tones == tones);
            EXPECT_EQ(Marked(), marked);
            for (std::size_t i = 0; i < made; ++i) {
                ASSERT_TRUE(redo->isEnabled());
                redo->trigger();
                Settle();
            }
            // A disabled Redo after the last redo shows that the script's steps were the whole
            // redo history.
            EXPECT_FALSE(redo->isEnabled());
            EXPECT_TRUE(ctx.image == edited);
            EXPECT_TRUE(ctx.tones == editedTones);
            EXPECT_TRUE(Marked());
        }
    }
}

// A spin step and a list choice in the basic settings are steps labelled with
// the editor and its tab; Ctrl+Z on the main window takes the last one back
// and Ctrl+Y does it again, the open channel table and the tab shown follow.
TEST_F(SaveBytesTest, CtrlZAndCtrlYTakeBackAndRedoTheLastStepOfAnEditor) {
    OpenEditor("Basic setting");
    auto* v = ViewOf<CBasicSettingView>(EditorId::BasicSetting);
    ASSERT_NE(v, nullptr);
    // The key page is shown first because Choose asserts its list box is visible.
    Tab(v->Tabs(), 2);
    const RadioImage before = ctx.image;
    QComboBox* key = v->keyPage->keys[0];
    const int was = key->currentIndex();
    // This picks 2 if the key is at 1 and 1 otherwise, so the choice always differs from the
    // current one and the image must change.
    Choose(key, was == 1 ? 2 : 1);
    const RadioImage after = ctx.image;
    ASSERT_FALSE(after == before);
    // The label is the editor name and the control's name, joined by ": ".
    EXPECT_EQ(ctx.undo.UndoLabel(), "Basic setting: Key");
    EXPECT_EQ(frame->Action(cmd::kUndo)->text().toStdString(), "&Undo Basic setting: Key");
    // The keys go to the focused list box; the test expects the shortcut to reach the main
    // window's Undo from there.
    key->setFocus();
    QTest::keyClick(key, Qt::Key_Z, Qt::ControlModifier);
    Settle();
    EXPECT_TRUE(ctx.image == before);
    EXPECT_EQ(key->currentIndex(), was) << "the view shows the undone value";
    // Nothing else was edited, so undoing the one step must clear the mark.
    EXPECT_FALSE(Marked());
    QTest::keyClick(key, Qt::Key_Y, Qt::ControlModifier);
    Settle();
    EXPECT_TRUE(ctx.image == after);
    EXPECT_NE(key->currentIndex(), was);
    EXPECT_TRUE(Marked());
}

} // namespace
} // namespace vmr
