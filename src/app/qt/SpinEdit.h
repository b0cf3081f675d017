// An edit box with a spin button beside it, whose steps go to the editor's own
// stepping rule (app/FieldFunctions.h) instead of a numeric value of its own.
#pragma once

#include "app/FormState.h"

#include <QAbstractSpinBox>
#include <QElapsedTimer>
#include <QValidator>

#include <functional>

class QLineEdit;

namespace vmr {

class CSpinEdit : public QAbstractSpinBox {
    Q_OBJECT
public:
    explicit CSpinEdit(QWidget* parent = nullptr);

    QLineEdit* Edit() const { return lineEdit(); }
    void stepBy(int steps) override;

    // The typing rule of the edit part (see FormBinder); none accepts all.
    using TextRule = std::function<QValidator::State(QString& input, int& pos)>;
    void SetTextRule(TextRule rule) { rule_ = std::move(rule); }
    QValidator::State validate(QString& input, int& pos) const override;

    // The size of a step: steps.single for a click, the held stages' steps
    // while a button or key is held (see SpinSteps).
    void SetSteps(SpinSteps steps) { steps_ = std::move(steps); }
    // The widest text the box must show whole ("Off", "2400.0", "Continuous"):
    // its size hints, the least a layout gives it, fit that text.
    void SetWidestText(const QString& text);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // The milliseconds clock that times a held button; tests set their own.
    void SetClock(std::function<qint64()> now) { now_ = std::move(now); }

signals:
    // A step of delta: the single step for a click, larger while a button or
    // key is held.
    void Stepped(int delta);

protected:
    StepEnabled stepEnabled() const override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    void StartHeld() { heldSince_ = now_(); }

    QElapsedTimer clock_;
    std::function<qint64()> now_;
    qint64 heldSince_ = -1; // -1: nothing held
    SpinSteps steps_;
    TextRule rule_;
    QString widest_ = QStringLiteral("0000");
};

} // namespace vmr
