#include "app/qt/GridBinding.h"

#include <QFontMetrics>
#include <QHeaderView>

#include <algorithm>

#include "app/qt/CellGrid.h"
#include "app/qt/FormBinder.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>

namespace vmr {

CGridBinding::CGridBinding(CCellGrid* grid, GridForm& form, FormBinder& binder, QObject* parent)
    : QObject(parent), grid_(grid), form_(form), model_(new CGridModel(form, this)),
      binder_(binder), editors_(static_cast<std::size_t>(form.EditorCount()), nullptr) {
    SetUpGrid();
    binder_.AddAfterLoad(this, [this] { Sync(); });

    grid_->SetKeyHandler([this](QKeyEvent* e) { return OnGridKey(e); });
    connect(grid_, &CCellGrid::CellChanged, this, [this](int row, int col) {
        binder_.Run([&] { form_.OnCurrentCellChanged(row, col, grid_->MouseCol()); });
    });
    connect(grid_, &CCellGrid::MouseDown, this,
            [this](Qt::MouseButton button, QPoint, int row, int col) {
                if (button != Qt::LeftButton) return;
                const Qt::KeyboardModifiers mods = grid_->MouseModifiers();
                GridForm::ClickKeys keys{};
                keys.shift = mods.testFlag(Qt::ShiftModifier);
                keys.ctrl = mods.testFlag(Qt::ControlModifier);
                binder_.Run([&] { form_.OnMouseDown(row, col, keys); });
            });
    connect(grid_, &CCellGrid::MouseDrag, this,
            [this](int row, int col) { binder_.Run([&] { form_.OnMouseDrag(row, col); }); });
    connect(grid_, &CCellGrid::Scrolled, this, [this] { binder_.Run([&] { form_.OnScroll(); }); });
}

CGridBinding::~CGridBinding() {
    if (!grid_) return;
    // Nothing the grid does from here on reaches the form.
    grid_->disconnect(this);
    grid_->SetKeyHandler({});
    const QSignalBlocker quiet(grid_);
    grid_->setModel(nullptr);
}

void CGridBinding::SetUpGrid() {
    const GridForm::Shape& shape = form_.Layout();
    grid_->SetRedraw(false);
    grid_->SetFixedRows(1);
    grid_->SetFixedCols(1);
    // The model shows every cell as the form holds it now: nothing is left
    // for the first Sync to report.
    form_.TakeChangedRows();
    grid_->setModel(model_);
    // The corner is the grid's own; the other fixed cells are the model's.
    grid_->SetTextMatrix(0, 0, QString::fromStdString(form_.Cell(0, 0)));
    for (int c = 0; c < form_.Columns(); ++c)
        grid_->SetColWidth(c, shape.columnTwips[static_cast<std::size_t>(c)]);
    grid_->SetRowHeight(0, shape.rowTwips);
    // Every data row has the same height: one default instead of a resize each.
    grid_->verticalHeader()->setDefaultSectionSize(grid_->TwipsToPxY(shape.rowTwips));
    // Every header and row name is shown whole, whatever the font.
    const QFontMetrics headerFont = grid_->horizontalHeader()->fontMetrics();
    constexpr int kPadding = 14;
    for (int c = 0; c < form_.Columns(); ++c) {
        int widest = headerFont.horizontalAdvance(QString::fromStdString(form_.Cell(0, c)));
        if (c == 0)
            for (int r = 1; r < form_.Rows(); ++r)
                widest = std::max(
                    widest, headerFont.horizontalAdvance(QString::fromStdString(form_.Cell(r, 0))));
        if (grid_->CellRect(0, c).width() < widest + kPadding)
            grid_->SetColWidthPx(c, widest + kPadding);
    }
    grid_->setCurrentCell(0, 0);
    grid_->SetRedraw(true);
}

void CGridBinding::AddEditorWidget(int editor, QWidget* w) {
    editors_[static_cast<std::size_t>(editor)] = w;
    w->hide();
    w->installEventFilter(this);
}

void CGridBinding::BindEditor(int editor, QLineEdit* edit) {
    binder_.Bind(edit, *form_.EditorAt(editor).text);
    AddEditorWidget(editor, edit);
}

void CGridBinding::BindEditor(int editor, QComboBox* combo) {
    ComboField& field = *form_.EditorAt(editor).combo;
    binder_.Bind(combo, field);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setMaxVisibleItems(16);
    AddEditorWidget(editor, combo);
    // Enter typed into an editable combo box reaches its edit part first.
    if (QLineEdit* line = combo->lineEdit()) line->installEventFilter(this);
}

QWidget* CGridBinding::ShownEditor() const {
    const int e = form_.ShownEditor();
    return e == GridForm::kNoEditor ? nullptr : editors_[static_cast<std::size_t>(e)];
}

void CGridBinding::Sync() {
    // The grid is brought in step with the form, never the other way round:
    // none of the grid's signals (current cell, scrolling, mouse) may reach
    // the form while the grid is moved here.
    const QSignalBlocker quiet(grid_);
    if (grid_->isEnabled() != form_.enabled) grid_->setEnabled(form_.enabled);
    // The cells the form changed are drawn again from the form.
    model_->Update();

    const bool moved = grid_->Row() != form_.currentRow || grid_->Col() != form_.currentCol;
    if (moved) {
        grid_->setCurrentCell(form_.currentRow - 1, form_.currentCol - 1);
        grid_->scrollTo(grid_->model()->index(form_.currentRow - 1, form_.currentCol - 1));
    }
    // The grid's own highlight of the new current row was silenced with it.
    if (moved || grid_->HighlightRows() != form_.rowHighlight) {
        grid_->SetHighlightRows(form_.rowHighlight);
        shownSelection_ = form_.SelectionVersion() - 1; // shown again below
    }
    // The rows chosen on the number column (the current row when none is),
    // shown while the rows are highlighted.
    if (form_.rowHighlight && shownSelection_ != form_.SelectionVersion())
        grid_->SelectWholeRows(form_.SelectedRows());
    // The cells chosen for an edit of many (the grid's own selection follows
    // the current cell otherwise).
    if (!form_.rowHighlight && shownSelection_ != form_.SelectionVersion()) {
        std::vector<std::pair<int, int>> cells;
        for (int r : form_.CellSelectionRows())
            for (int c = 1; c < form_.Columns(); ++c)
                if (form_.CellSelected(r, c)) cells.emplace_back(r, c);
        if (cells.empty()) cells.emplace_back(form_.currentRow, form_.currentCol);
        grid_->SelectCells(cells);
    }
    shownSelection_ = form_.SelectionVersion();

    const int editor = form_.ShownEditor();
    if (editor == GridForm::kNoEditor) {
        placed_ = editor;
        return;
    }
    if (editor == placed_ && form_.EditRow() == placedRow_ && form_.EditCol() == placedCol_) return;
    placed_ = editor;
    placedRow_ = form_.EditRow();
    placedCol_ = form_.EditCol();
    grid_->scrollTo(grid_->model()->index(placedRow_ - 1, placedCol_ - 1));
    QWidget* w = editors_[static_cast<std::size_t>(editor)];
    if (!w) return;
    grid_->ShowCellEditor(w, placedRow_, placedCol_);
    if (auto* edit = qobject_cast<QLineEdit*>(w)) edit->selectAll();
}

namespace {

// The form's key of an arrow key.
bool ArrowOf(int qtKey, GridForm::Key& key) {
    switch (qtKey) {
    case Qt::Key_Left:
        key = GridForm::Key::Left;
        return true;
    case Qt::Key_Right:
        key = GridForm::Key::Right;
        return true;
    case Qt::Key_Up:
        key = GridForm::Key::Up;
        return true;
    case Qt::Key_Down:
        key = GridForm::Key::Down;
        return true;
    default:
        return false;
    }
}

} // namespace

bool CGridBinding::OnGridKey(QKeyEvent* event) {
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    GridForm::Key key;
    bool used = false;
    if (mods == Qt::ShiftModifier) {
        // Shift with an arrow chooses cells where the grid takes them.
        if (!ArrowOf(event->key(), key)) return false;
        binder_.Run([&] { used = form_.OnGridShiftKey(key); });
        return used;
    }
    if (mods) return false;
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        key = GridForm::Key::Enter;
    else if (!ArrowOf(event->key(), key))
        return false;
    binder_.Run([&] { used = form_.OnGridKey(key); });
    return used;
}

bool CGridBinding::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // The focus goes back to the grid with the editor committed, and the
            // current cell moves on.
            binder_.Run([this] { form_.OnEditorEnter(); });
            grid_->setFocus(Qt::OtherFocusReason);
            return true;
        }
    } else if (event->type() == QEvent::FocusOut &&
               static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason &&
               form_.ShownEditor() != GridForm::kNoEditor) {
        binder_.Run([this] { form_.CommitEditor(); });
    }
    return QObject::eventFilter(watched, event);
}

} // namespace vmr
