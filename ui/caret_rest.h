#pragma once

#include <QObject>
#include <QTimer>

// The edit fields' caret stops blinking, shown, after kFlashesBeforeRest flashes without input,
// and blinks again at the next key, click or input-method text, as the desktop's own text fields
// do. A field draws its whole text at every blink (the toolkit measures all of it to place it
// upright), so only a resting caret lets an idle window holding a long pasted text do no work.
class CaretRest : public QObject {
public:
    static constexpr int kFlashesBeforeRest = 10;  // about ten seconds at the usual flash time

    // Watches the input of the whole application, which owns the rest from then on.
    explicit CaretRest(QObject& application);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Rest();
    void Wake();

    QTimer timer_;
    int restingFlashTime_ = 0;  // the flash time to return to, while the caret rests
};
