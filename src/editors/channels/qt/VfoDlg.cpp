/*
 * Builds the VFO dialog and ties its widgets to a VfoForm through binder_ and runner_: a tab bar
 * sits above two columns of fields. The order of steps matters. The widgets are created and bound
 * first. Then form_.Open() supplies the tab names and the current tab, and binder_.Load() copies
 * the form's values into the widgets. The tab bar's signal is connected only after that, because
 * QTabBar emits currentChanged while the tabs are being added and selected, and the form's tab
 * handlers must not run during setup.
 */
#include "editors/channels/qt/VfoDlg.h"

#include "app/Editors.h"

#include <QLineEdit>
#include <QTabBar>
#include <QVBoxLayout>

namespace vmr {

CVfoDlg::CVfoDlg(AppContext& ctx, QWidget* parent) : CFormDialog<VfoForm>(parent, ctx) {
    setObjectName("dialog193");
    auto* column = new QVBoxLayout(this);
    tabs = new QTabBar(this);
    tabs->setObjectName("vfoTabs");
    tabs->setExpanding(false);
    column->addWidget(tabs);
    const auto columns = AddTwoColumns(column);
    VfoForm& f = form_;

    FieldColumn left(this, columns.first, binder_, runner_);
    // The boxes commit when they lose the focus; Enter does nothing here.
    rxEdit = left.Edit("Rx frequency (MHz)", f.rx);
    // Leaving the Rx box runs the form's Rx commit through runner_.
    WatchFocus(rxEdit, &runner_, {}, [this] { runner_.Run([this] { form_.OnRxCommit(); }); });
    left.Edit("Tx frequency (MHz)", f.tx);
    left.Edit("Name", f.name);

    FieldColumn right(this, columns.second, binder_, runner_);
    const RecordFieldWidgets w =
        AddRecordFields(left, right, f, {"Deocde type", "Reverse backup", "Busy lcok"},
                        [&f] { f.OnOffsetDirectionChanged(); });
    EndColumns(columns);
    powerCombo = w.power;
    stepCombo = w.step;
    offsetDirectionCombo = w.offsetDirection;
    offsetEdit = w.offset;
    // The offset box commits the same way, when it loses the focus.
    WatchFocus(offsetEdit, &runner_, {},
               [this] { runner_.Run([this] { form_.OnOffsetCommit(); }); });

    form_.Open();
    for (const std::string& t : form_.tabs) tabs->addTab(QString::fromStdString(t));
    if (form_.currentTab >= 0) tabs->setCurrentIndex(form_.currentTab);
    binder_.Load();
    connect(tabs, &QTabBar::currentChanged, &runner_, [this](int index) {
        runner_.Run([this, index] {
            // The record of the tab being left is handled before the new index is taken.
            form_.OnTabChanging();
            form_.OnTabChanged(index);
        });
    });
    rxEdit->setFocus();
}

void RunVfoDialog(AppContext& ctx, QWidget* parent) {
    // The dialog lives on the stack, and exec() blocks until it closes.
    CVfoDlg dialog(ctx, parent);
    const std::string_view title = InfoOf(EditorId::Vfo).title;
    // A string_view carries its size and need not end in a null, so the size is passed explicitly.
    dialog.setWindowTitle(QString::fromUtf8(title.data(), static_cast<qsizetype>(title.size())));
    dialog.exec();
}

} // namespace vmr
