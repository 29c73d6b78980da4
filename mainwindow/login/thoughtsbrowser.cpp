/*
 * Shows one row of an open recordset as centred text and moves through the rows with two buttons.
 * The recordset's current row is the only record of the position, so code that moves it elsewhere
 * also changes what is shown next. A button click moves the row, redraws the box and then sets the
 * buttons from the new position.
 */
#include "thoughtsbrowser.h"

#include "base/clock.h"
#include "database/dataenvironment.h"

#include <QAbstractButton>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextEdit>
#include <cmath>

namespace {
const QString kThoughts = QStringLiteral("rsmxThoughts");
}

ThoughtsBrowser::ThoughtsBrowser(QTextEdit* box, QAbstractButton* previous, QAbstractButton* next, QObject* parent)
    : QObject(parent)
    , m_box(box)
    , m_previous(previous)
    , m_next(next)
{
    connect(m_previous, &QAbstractButton::clicked, this, &ThoughtsBrowser::previous);
    connect(m_next, &QAbstractButton::clicked, this, &ThoughtsBrowser::next);
}

// Gives null both for a command that is not open and for one without rows, so callers need a
// single check.
db::Recordset* ThoughtsBrowser::thoughts() const
{
    db::DataEnvironment& de = db::deMirthel();
    if (!de.isOpen(kThoughts))
        return nullptr;
    db::Recordset& rs = de.rs(kThoughts);
    return rs.recordCount() > 0 ? &rs : nullptr;
}

void ThoughtsBrowser::showCurrent()
{
    db::Recordset* rs = thoughts();
    m_box->setPlainText(rs && !rs->eof() && !rs->bof() ? rs->value(QStringLiteral("Thought")).toString() : QString());
    // Alignment belongs to the text blocks, so it is merged in after the new text is set.
    QTextCursor cursor(m_box->document());
    cursor.select(QTextCursor::Document);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    cursor.mergeBlockFormat(centred);
}

void ThoughtsBrowser::showRandom()
{
    try {
        db::Recordset* rs = thoughts();
        if (rs) {
            const int count = rs->recordCount();
            // Rows count from 1: with 5 rows a draw of 0.5 gives floor(2.5) + 1 = 3. The minimum
            // keeps a draw of 1.0 at row 5 instead of 6.
            const int row = std::min(count, int(std::floor(sys::random().next() * count)) + 1);
            rs->setAbsolutePosition(row);
        }
        showCurrent();
    } catch (const db::Error&) {
        // A thought is decoration: without one the box stays empty.
        m_box->clear();
    }
}

void ThoughtsBrowser::previous()
{
    if (db::Recordset* rs = thoughts(); rs && rs->absolutePosition() > 1)
        rs->movePrevious();
    showCurrent();
    updateArrows();
}

void ThoughtsBrowser::next()
{
    // Stopping at the last row keeps the recordset off its end, where the box would go blank.
    if (db::Recordset* rs = thoughts(); rs && rs->absolutePosition() < rs->recordCount())
        rs->moveNext();
    showCurrent();
    updateArrows();
}

void ThoughtsBrowser::updateArrows()
{
    db::Recordset* rs = thoughts();
    if (!rs)
        return;
    const int row = rs->absolutePosition();
    if (row <= 1) {
        m_previous->setEnabled(false);
        m_next->setEnabled(rs->recordCount() > 1 || m_next->isEnabled());
    } else if (row >= rs->recordCount()) {
        m_next->setEnabled(false);
        m_previous->setEnabled(true);
    } else {
        m_previous->setEnabled(true);
        m_next->setEnabled(true);
    }
}
