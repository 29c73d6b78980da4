#pragma once
#include <QPushButton>

// A push button that shows its picture above its caption, the way the
// forms' large graphical buttons look. It stays a push button, so it can
// be the window's default button.
class PictureButton : public QPushButton {
    Q_OBJECT
public:
    using QPushButton::QPushButton;

protected:
    void paintEvent(QPaintEvent* event) override;
};
