#pragma once
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QString>
#include <QtGlobal>

// Progress of long work in a command-line tool: one line on the terminal,
// redrawn in place ("Hashing passwords: 40 of 120 (33%)"), at most a few
// times a second, and ended with a line break when the work is done. Says
// nothing when the stream is not a terminal, so logs and pipes stay clean.
namespace sys {

class TerminalProgress {
    Q_DECLARE_TR_FUNCTIONS(TerminalProgress)

public:
    // label: what is being done; total: how many steps (0 when unknown:
    // then only the count is shown). fd: the stream to draw on (stderr by
    // default, so that the tool's output stays apart).
    TerminalProgress(const QString& label, qint64 total, int fd = 2);
    ~TerminalProgress(); // finish()
    TerminalProgress(const TerminalProgress&) = delete;
    TerminalProgress& operator=(const TerminalProgress&) = delete;

    // True when the stream is a terminal (anything is drawn at all).
    bool isShown() const { return m_shown; }

    void setTotal(qint64 total);
    void advance(qint64 steps = 1) { set(m_done + steps); }
    void set(qint64 done);
    // Draws the last state and ends the line; later calls draw nothing.
    void finish();

    // The text of the line for a state.
    static QString text(const QString& label, qint64 done, qint64 total);

private:
    void draw();

    QString m_label;
    qint64 m_total;
    qint64 m_done = 0;
    int m_fd;
    bool m_shown;
    bool m_finished = false;
    qsizetype m_drawnLength = 0;
    QElapsedTimer m_sinceDrawn;
};

} // namespace sys
