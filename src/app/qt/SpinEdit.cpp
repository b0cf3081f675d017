/*
 * A spin box that holds no value of its own: each arrow click or key step becomes a delta sent out
 * through Stepped, and an optional rule checks the typed text. Press and release events record
 * when a button or key went down, and stepBy uses that time to enlarge the step while it is held.
 * The size hints come from the widest text given, so a layout never makes the box narrower than
 * that text.
 */
#include "app/qt/SpinEdit.h"

#include "app/FieldFunctions.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionSpinBox>

namespace vmr {

CSpinEdit::CSpinEdit(QWidget* parent) : QAbstractSpinBox(parent) {
    setAccelerated(false);
    setKeyboardTracking(true);
    clock_.start();
    // The default clock is the widget's own timer; SetClock replaces it for StartHeld and stepBy.
    now_ = [this] { return clock_.elapsed(); };
}

void CSpinEdit::stepBy(int steps) {
    int delta = steps;
    // Only single steps are scaled; larger counts, such as page steps, pass through unchanged.
    if (steps == 1 || steps == -1)
        delta = steps *
                (heldSince_ >= 0 ? SpinAcceleration(now_() - heldSince_, steps_) : steps_.single);
    emit Stepped(delta);
}

void CSpinEdit::SetWidestText(const QString& text) {
    // The width only grows: a text that is neither longer nor wider than the current widest
    // changes nothing.
    if (text.size() <= widest_.size() &&
        fontMetrics().horizontalAdvance(text) <= fontMetrics().horizontalAdvance(widest_))
        return;
    widest_ = text;
    updateGeometry();
}

QSize CSpinEdit::sizeHint() const {
    ensurePolished();
    // As the platform's spin boxes size themselves, from the widest text.
    const QFontMetrics fm(font());
    const int width = fm.horizontalAdvance(widest_ + QLatin1Char(' ')) + 4;
    const int height = lineEdit()->sizeHint().height();
    QStyleOptionSpinBox option;
    initStyleOption(&option);
    return style()->sizeFromContents(QStyle::CT_SpinBox, &option, QSize(width, height), this);
}

QSize CSpinEdit::minimumSizeHint() const {
    return sizeHint();
}

QValidator::State CSpinEdit::validate(QString& input, int& pos) const {
    return rule_ ? rule_(input, pos) : QValidator::Acceptable;
}

QAbstractSpinBox::StepEnabled CSpinEdit::stepEnabled() const {
    return StepUpEnabled | StepDownEnabled; // stepping past an end wraps
}

void CSpinEdit::mousePressEvent(QMouseEvent* event) {
    StartHeld();
    QAbstractSpinBox::mousePressEvent(event);
}

void CSpinEdit::mouseReleaseEvent(QMouseEvent* event) {
    heldSince_ = -1;
    QAbstractSpinBox::mouseReleaseEvent(event);
}

void CSpinEdit::keyPressEvent(QKeyEvent* event) {
    // Auto-repeats of a held key keep the first press's time, so the held duration keeps growing.
    if (!event->isAutoRepeat()) StartHeld();
    QAbstractSpinBox::keyPressEvent(event);
}

void CSpinEdit::keyReleaseEvent(QKeyEvent* event) {
    if (!event->isAutoRepeat()) heldSince_ = -1;
    QAbstractSpinBox::keyReleaseEvent(event);
}

} // namespace vmr
