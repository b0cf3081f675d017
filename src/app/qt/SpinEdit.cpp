#include "app/qt/SpinEdit.h"

#include "app/FieldFunctions.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace vmr {

CSpinEdit::CSpinEdit(QWidget* parent) : QAbstractSpinBox(parent) {
    setAccelerated(false);
    setKeyboardTracking(true);
    clock_.start();
    now_ = [this] { return clock_.elapsed(); };
}

void CSpinEdit::stepBy(int steps) {
    int delta = steps;
    if (steps == 1 || steps == -1)
        delta = steps *
                (heldSince_ >= 0 ? SpinAcceleration(now_() - heldSince_, steps_) : steps_.single);
    emit Stepped(delta);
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
    if (!event->isAutoRepeat()) StartHeld();
    QAbstractSpinBox::keyPressEvent(event);
}

void CSpinEdit::keyReleaseEvent(QKeyEvent* event) {
    if (!event->isAutoRepeat()) heldSince_ = -1;
    QAbstractSpinBox::keyReleaseEvent(event);
}

} // namespace vmr
