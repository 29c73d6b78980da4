#pragma once
#include <QWidget>

class QLabel;

// The splash window shown while the program starts: borderless, centred,
// not in the task bar. A key press closes it; otherwise start-up closes it
// once the main window has been built.
class frmSplash : public QWidget {
    Q_OBJECT
public:
    frmSplash();
    ~frmSplash() override;

    // The splash when one is shown; nullptr otherwise.
    static frmSplash* current();
    // Closes the splash when one is shown.
    static void unload();

    // "v " + major.minor.patch of this build.
    static QString versionText();

    QLabel* Label1 = nullptr;
    QLabel* lblVersion = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // Places an auto-sized label so that its right edge stays where the
    // design's right edge is.
    void placeRightAligned(QLabel* label, int leftTwips, int topTwips, int widthTwips);
};
