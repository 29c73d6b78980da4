/*
 * Runs the sheet of questions on a grid and an edit box handed to it. layoutGrid paints the groups
 * and fillQuestions puts in the numbers; after that, events drive it: a digit opens the edit box
 * over an answer, Enter or a loss of focus stores it, and Enter moves on and has the next question
 * read aloud. The cells hold the state: operator, operands and whether a question exists are read
 * back from their text and background. Column 0 has the question number, followed by groups of
 * first number, sign, second number, equals sign and answer.
 */
#include "testsheet.h"

#include "engine/mxdata.h"
#include "forms/formfont.h"
#include "forms/formwidgets.h"
#include "forms/gridtextmove.h"
#include "forms/programfiles.h"
#include "forms/sounds.h"
#include "forms/vbcolour.h"
#include "testclock.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QStyle>
#include <QTableWidget>
#include <QToolTip>
#include <cmath>

namespace {

// Both numbers must be within this: 12 / 4 is read aloud, 42 / 7 is not.
constexpr int kLargestSpokenNumber = 15;
// Compared with the engine's highest level, so one operator at level 4 silences the questions of
// all four.
constexpr int kSpeakBelowLevel = 4;

// The sound of each operator, by operator index 1 to 4.
QString operatorSound(int index)
{
    // The index is not checked, so callers must rule out the 0 that operatorOfSign gives for an
    // unknown sign.
    static const char* const names[] = {"t.wav", "a.wav", "-.wav", "d.wav"};
    return QString::fromLatin1(names[index - 1]);
}

// Takes the text without its outer spaces. The value is written on success only, and may be null
// when just the test is wanted.
bool isWhole(const QString& text, int* value)
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    if (ok && value)
        *value = v;
    return ok;
}

} // namespace

TestSheet::TestSheet(mx::mxData& engine, const TestClock& clock, QTableWidget* grid, QLineEdit* editBox,
                     QObject* parent)
    : QObject(parent)
    , m_engine(engine)
    , m_clock(clock)
    , m_grid(grid)
    , m_edit(editBox)
{
    m_grid->setColumnCount(kColumns);
    m_grid->horizontalHeader()->hide();
    m_grid->verticalHeader()->hide();
    m_grid->setSelectionMode(QAbstractItemView::NoSelection);
    // The grid's own editors stay off because answers go through m_edit, which opens only for a
    // running test and filters its keys.
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // No scroll bars are needed, since fitGrid makes the grid as large as its cells.
    m_grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_grid->setFrameShape(QFrame::Box);
    m_grid->setLineWidth(1);
    m_grid->setMouseTracking(true);
    // Without tracking, mouse moves arrive only with a button held down, and updateToolTip would
    // not follow the pointer.
    m_grid->viewport()->setMouseTracking(true);
    // Keys are watched on the grid and mouse events on its viewport, where a table receives them.
    m_grid->installEventFilter(this);
    m_grid->viewport()->installEventFilter(this);

    m_edit->setFrame(false);
    m_edit->hide();
    m_edit->installEventFilter(this);

    connect(m_grid, &QTableWidget::currentCellChanged, this,
            [this](int row, int column, int, int) { onCurrentCellChanged(row, column); });
    connect(m_grid, &QTableWidget::cellDoubleClicked, this, [this](int, int) { BeginCellEdit(false, 0); });
}

TestSheet::~TestSheet()
{
    // Uses both widgets, so they must still exist here; TestPage deletes the sheet first for that
    // reason.
    m_edit->removeEventFilter(this);
    m_grid->viewport()->removeEventFilter(this);
    m_grid->removeEventFilter(this);
}

// --- Cells ------------------------------------------------------------------

void TestSheet::ensureItems()
{
    // Cells that already have an item keep it; only rows new since the last layout are filled. The
    // table takes ownership of the items.
    for (int r = 0; r < m_grid->rowCount(); ++r)
        for (int c = 0; c < kColumns; ++c)
            if (!m_grid->item(r, c)) {
                auto* item = new QTableWidgetItem;
                item->setTextAlignment(Qt::AlignCenter);
                item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
                m_grid->setItem(r, c, item);
            }
}

QString TestSheet::text(int row, int column) const
{
    const QTableWidgetItem* item = m_grid->item(row, column);
    return item ? item->text() : QString();
}

// A cell without an item is passed over silently, so ensureItems has to run before text or colours
// are set.
void TestSheet::setText(int row, int column, const QString& text)
{
    if (QTableWidgetItem* item = m_grid->item(row, column))
        item->setText(text);
}

QColor TestSheet::cellBackColour(int row, int column) const
{
    const QTableWidgetItem* item = m_grid->item(row, column);
    return item ? item->background().color() : QColor();
}

QColor TestSheet::cellForeColour(int row, int column) const
{
    const QTableWidgetItem* item = m_grid->item(row, column);
    return item ? item->foreground().color() : QColor();
}

void TestSheet::setCellColours(int row, int column, const QColor& back, const QColor& fore)
{
    if (QTableWidgetItem* item = m_grid->item(row, column)) {
        item->setBackground(back);
        item->setForeground(fore);
    }
}

// A plain switch that does not count nested calls: the first call with true shows the grid again,
// whoever switched it off.
void TestSheet::setRedraw(bool on) { m_grid->setUpdatesEnabled(on); }

int TestSheet::groupPixelWidth() const
{
    // The first group stands for all of them, as fitGrid repeats the same widths in each group.
    int width = 0;
    for (int c = 1; c <= kGroupWidth; ++c)
        width += m_grid->columnWidth(c);
    return width;
}

// Gives the operator from 1 to 4, or 0 when the text is no known sign, which callers take as "no
// question here".
int TestSheet::operatorOfSign(const QString& opChar) const
{
    // Cells without a question have an empty sign. Answered first, so that it cannot match an
    // empty sign from the engine.
    if (opChar.isEmpty())
        return 0;
    const QString signs[] = {m_engine.MOpChr(), m_engine.AOpChr(), m_engine.sOpChr(), m_engine.DOpChr()};
    for (int k : mx::kOperators)
        if (opChar == signs[k - 1])
            return k;
    // The classic division sign, as the Symbol font drew it.
    if (opChar == QString(QChar(0x00B8)) || opChar == QString(QChar(0x00F7)))
        return mx::Division;
    return 0;
}

// --- Layout -----------------------------------------------------------------

void TestSheet::layoutGrid(const QFont& measureFont, double scale)
{
    // Comes before the calls of StartColumn below, which tell where each group is painted.
    m_engine.SetColumns();
    const int rows = m_engine.MaxQuestions();
    setRedraw(false);
    m_grid->setRowCount(rows);
    // Rows just added have no items yet, and PaintQuestionGroup uses the sign's item without a
    // check.
    ensureItems();

    const QColor fixedBack = m_grid->palette().color(QPalette::Button);

    const QString signs[] = {m_engine.MOpChr(), m_engine.AOpChr(), m_engine.sOpChr(), m_engine.DOpChr()};
    const QString fonts[] = {m_engine.MFontName(), m_engine.AFontName(), m_engine.sFontName(), m_engine.DFontName()};
    for (int r = 0; r < rows; ++r) {
        setText(r, 0, QString::number(r + 1));
        setCellColours(r, 0, fixedBack, m_grid->palette().color(QPalette::ButtonText));
        for (int k : mx::kOperators)
            PaintQuestionGroup(r, m_engine.StartColumn(k), m_engine.Questions(k), signs[k - 1],
                               ui::vbColour(m_engine.Colours(k)), fonts[k - 1]);
    }
    fitGrid(measureFont, scale);
    setRedraw(true);
}

void TestSheet::fitGrid(const QFont& measureFont, double scale)
{
    // Measured in the design's font, so that the sheet keeps the design's
    // proportions at every scale (a font's lines do not grow exactly with
    // its size).
    const QFontMetrics metrics(measureFont);
    // With digits 8 pixels wide and a scale of 1, w5 is 40 and w2 is 16, so a group takes 40 + 16
    // + 40 + 16 + 40 = 152.
    const int w5 = int(std::lround(metrics.horizontalAdvance(QStringLiteral("99999")) * scale));
    const int w2 = int(std::lround(metrics.horizontalAdvance(QStringLiteral("99")) * scale));
    // A row is 1.2 lines high, and never lower than the grid lets a row be
    // (a line and the header's margins).
    const int headerMargins = 2 * m_grid->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, m_grid);
    // For a line of 16 and header margins of 8 in all, 1.2 lines round to 19 but the minimum is
    // 24. The scale is applied afterwards: 36 at 1.5.
    const int designHeight = std::max(ui::roundHalfEven(metrics.height() * 1.2), metrics.height() + headerMargins);
    const int h = ui::roundHalfEven(designHeight * scale);
    const int rows = m_grid->rowCount();
    if (rows == 0)
        return;

    // Two thirds of a number column: 27 for a w5 of 40.
    m_grid->setColumnWidth(0, int(std::lround(2.0 * w5 / 3.0)));
    for (int c = 1; c < kColumns; ++c) {
        const int offset = (c - 1) % kGroupWidth;
        // The two numbers and the answer are wide, the sign and the equals sign narrow.
        const bool wide = offset == 0 || offset == 2 || offset == 4;
        m_grid->setColumnWidth(c, wide ? w5 : w2);
    }
    // The signs drawn in their own fonts keep the grid's size.
    const double size = ui::pointSize(m_grid->font());
    for (int r = 0; r < rows; ++r) {
        m_grid->setRowHeight(r, h);
        for (int start = 1; start < kColumns; start += kGroupWidth) {
            QTableWidgetItem* sign = m_grid->item(r, start + 1);
            // Only items with a font of their own need this; the others are drawn in the grid's
            // font and follow it.
            if (sign && sign->data(Qt::FontRole).isValid() && ui::pointSize(sign->font()) != size) {
                QFont font = sign->font();
                font.setPointSizeF(size);
                sign->setFont(font);
            }
        }
    }

    const int frame = 2 * m_grid->frameWidth();
    const int lastRow = rows - 1;
    const int lastColumn = kColumns - 1;
    // The far edge of the last cell plus the frame on both sides. This needs at least one row,
    // hence the return above.
    const int height = m_grid->rowViewportPosition(lastRow) + m_grid->rowHeight(lastRow) + frame;
    const int width = m_grid->columnViewportPosition(lastColumn) + m_grid->columnWidth(lastColumn) + frame;
    m_grid->resize(width, height);
}

void TestSheet::PaintQuestionGroup(int row, int start, int questions, const QString& opChar, const QColor& colour,
                                   const QString& fontName)
{
    // Operators may have fewer questions than the sheet has rows. With 10 questions, rows 0 to 9
    // are painted and row 10 on gets m_blank, the colour by which BeginCellEdit and
    // MoveToNextAnswer know that there is nothing to answer.
    if (row > questions - 1) {
        for (int c = start; c < start + kGroupWidth; ++c) {
            setCellColours(row, c, m_blank, Qt::black);
            setText(row, c, QString());
        }
        return;
    }
    // Stops short of the answer cell, which keeps its text and colours until ClearAnswerCell sets
    // them.
    for (int c = start; c < start + kGroupWidth - 1; ++c)
        setCellColours(row, c, colour, Qt::black);
    QTableWidgetItem* sign = m_grid->item(row, start + 1);
    sign->setText(opChar);
    QFont font = m_grid->font();
    // An operator without a font name of its own has its sign drawn in the grid's font.
    if (!fontName.isEmpty())
        font = ui::formFont(fontName, ui::pointSize(m_grid->font()), true);
    sign->setFont(font);
    setText(row, start + 3, QStringLiteral("="));
    setText(row, start, QString());
    setText(row, start + 2, QString());
}

void TestSheet::fillQuestions()
{
    for (int k : mx::kOperators) {
        const int start = m_engine.StartColumn(k);
        const int level = m_engine.Level(k);
        // The same limit as in PaintQuestionGroup, so numbers go only into rows painted as
        // questions.
        for (int r = 0; r < m_engine.Questions(k); ++r) {
            int first = 0;
            int second = 0;
            switch (k) {
            case mx::Multiplication:
                m_engine.Generate_M(level, first, second);
                break;
            case mx::Addition:
                m_engine.Generate_A(level, first, second);
                break;
            case mx::Subtraction:
                m_engine.Generate_S(level, first, second);
                break;
            default:
                // A multiplication fact read backwards: product / second.
                m_engine.Generate_M(level, first, second);
                // If 6 and 7 are drawn the question reads 42 / 7, so the answer is the whole
                // number 6.
                first *= second;
                break;
            }
            setText(r, start, QString::number(first));
            setText(r, start + 2, QString::number(second));
            ClearAnswerCell(r, start + 4);
        }
    }
}

void TestSheet::ClearAnswerCell(int row, int column)
{
    setText(row, column, QString());
    // White differs from the group's colour and marks the cell as open for an answer.
    setCellColours(row, column, Qt::white, Qt::black);
}

// --- Answer entry -----------------------------------------------------------

void TestSheet::BeginCellEdit(bool typed, int keyCode)
{
    const int row = m_grid->currentRow();
    const int column = m_grid->currentColumn();
    // Digits and double clicks both come through here, so this one check keeps the box closed
    // outside a test, off the answer columns and on cells without a question.
    if (!m_clock.bTestRunning() || !isAnswerColumn(column) || row < 0 || cellBackColour(row, column) == m_blank)
        return;
    // Remembered because the cursor may have moved by the time the answer is stored; placeEditBox
    // needs them as well.
    m_editRow = row;
    m_editCol = column;
    placeEditBox();
    // Typing replaces the old answer, while a double click opens it for correction.
    m_edit->setText(typed ? QString() : text(row, column));
    m_edit->show();
    m_edit->raise();
    m_edit->setFocus(Qt::OtherFocusReason);
    if (typed && keyCode != Qt::Key_Return && keyCode != Qt::Key_Enter) {
        // The digit that opened the box went to the grid, so it is sent on here. Qt's codes for
        // the digit keys equal their characters: Key_7 is 0x37, the character 7. It passes
        // editKeyPress like any other key.
        QKeyEvent press(QEvent::KeyPress, keyCode, Qt::NoModifier, QString(QChar(keyCode)));
        QCoreApplication::sendEvent(m_edit, &press);
    }
}

void TestSheet::placeEditBox()
{
    ui::grid_text_move(*m_grid, *m_edit);
    m_edit->resize(m_grid->columnWidth(m_editCol) - 4, m_grid->rowHeight(m_editRow) - 4);
}

void TestSheet::storeEdit()
{
    setText(m_editRow, m_editCol, m_edit->text());
    m_edit->setCursorPosition(0);
    m_edit->hide();
}

void TestSheet::MoveToNextAnswer()
{
    // setCurrentCell signals at once and would have the question read during the move. With this
    // off speakCurrentCell returns before it records the cell, so the caller's own call afterwards
    // still reads it.
    m_speakQuestions = false;
    setRedraw(false);
    int row = std::max(0, m_grid->currentRow());
    // Any column leads to the answer of its own group: in groups of five, columns 6 to 10 all give
    // 10.
    const int answer = groupStart(std::max(1, m_grid->currentColumn())) + kGroupWidth - 1;
    int column = answer;
    const int lastRow = m_grid->rowCount() - 1;
    // Goes down while the row below has a question, judged by the background of its equals sign.
    // After the last one it goes to the top of the next group, and from the last group back to the
    // first.
    if (row < lastRow && cellBackColour(row + 1, answer - 1) != m_blank) {
        ++row;
    } else {
        row = 0;
        column = answer + kGroupWidth;
        if (column >= kColumns)
            column = kFirstAnswerColumn;
    }
    m_grid->setCurrentCell(row, column);
    setRedraw(true);
    QCoreApplication::processEvents();
    m_speakQuestions = true;
}

void TestSheet::onCurrentCellChanged(int row, int column)
{
    if (column == 0 && row >= 0) {
        // The question numbers are fixed: the cursor stays on the sheet.
        m_grid->setCurrentCell(row, 1);
        return;
    }
    speakCurrentCell();
}

// Cell 0, 0 serves as "none": column 0 is a question number and is not read aloud.
void TestSheet::forgetSpokenCell()
{
    m_spokenRow = 0;
    m_spokenCol = 0;
}

void TestSheet::speakCurrentCell()
{
    if (!m_grid->isVisible() || !m_clock.bTestRunning() || !m_speakQuestions
        || m_engine.MaxLevel() >= kSpeakBelowLevel)
        return;
    const int row = m_grid->currentRow();
    const int column = m_grid->currentColumn();
    if (row < 0 || column <= 0 || (row == m_spokenRow && column == m_spokenCol))
        return;
    // Recorded before the question is looked at, so moving to the cell again does not repeat it
    // until another cell has been recorded.
    m_spokenRow = row;
    m_spokenCol = column;
    const int s = groupStart(column);
    const int op = operatorOfSign(text(row, s + 1));
    int first = 0;
    int second = 0;
    if (op == 0 || !isWhole(text(row, s), &first) || !isWhole(text(row, s + 2), &second))
        return;
    // A question that already has an answer is not read out again.
    if (first > kLargestSpokenNumber || second > kLargestSpokenNumber || !text(row, column).isEmpty())
        return;
    // The question 7 x 8 plays 7.wav, t.wav and 8.wav, in this order.
    media::sounds().play(ui::programFile(QString::number(first) + QStringLiteral(".wav")));
    media::sounds().play(ui::programFile(operatorSound(op)));
    media::sounds().play(ui::programFile(QString::number(second) + QStringLiteral(".wav")));
}

// --- Worked answers -----------------------------------------------------------

QString TestSheet::workedAnswer(int row, int column) const
{
    if (row < 0 || column <= 0 || row >= m_grid->rowCount())
        return QString();
    const int s = groupStart(column);
    const int op = operatorOfSign(text(row, s + 1));
    int a = 0;
    int b = 0;
    if (op == 0 || !isWhole(text(row, s), &a) || !isWhole(text(row, s + 2), &b))
        return QString();
    QString sign = text(row, s + 1);
    // 64 bits wide, since the product of two ints may not fit into an int.
    qint64 result = 0;
    switch (op) {
    case mx::Multiplication:
        result = qint64(a) * b;
        break;
    case mx::Addition:
        result = qint64(a) + b;
        break;
    case mx::Subtraction:
        result = qint64(a) - b;
        break;
    default:
        // Rounded to a whole number, so 42 / 7 gives "42 / 7 = 6". A divisor of 0 or less gives 0
        // instead of a division.
        result = b > 0 ? ui::roundHalfEven(double(a) / b) : 0;
        sign = QStringLiteral("/");
        break;
    }
    return QStringLiteral("  %1 %2 %3 = %4  ").arg(a).arg(sign).arg(b).arg(result);
}

void TestSheet::updateToolTip(const QPoint& viewportPos)
{
    // Cleared first, so that during a test, and away from the cells, no worked answer can show.
    m_grid->setToolTip(QString());
    if (m_clock.bTestRunning())
        return;
    const QModelIndex index = m_grid->indexAt(viewportPos);
    if (index.isValid())
        m_grid->setToolTip(workedAnswer(index.row(), index.column()));
}

// --- Events -------------------------------------------------------------------

bool TestSheet::gridKeyPress(int key, const QString& text)
{
    if (key >= Qt::Key_0 && key <= Qt::Key_9) {
        // The key counts as used even if BeginCellEdit refuses the cell.
        BeginCellEdit(true, key);
        return true;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        MoveToNextAnswer();
        speakCurrentCell();
        return true;
    }
    // Typing other characters does not search the sheet.
    return !text.isEmpty() && text.at(0).isPrint();
}

bool TestSheet::editKeyPress(int key)
{
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // The box loses the focus here, and eventFilter stores the answer on that event, before
        // the cursor moves.
        m_grid->setFocus(Qt::OtherFocusReason);
        if (m_edit->isVisible()) // focus could not move (no active window)
            storeEdit();
        MoveToNextAnswer();
        speakCurrentCell();
        return true;
    }
    // Tab leaves the box for the next control (Stop), storing the answer.
    if (key == Qt::Key_Tab || key == Qt::Key_Backtab)
        return false;
    // True swallows a key: only digits, the period and Backspace reach the box, so a minus sign or
    // a letter never gets into an answer by typing.
    const bool accepted = (key >= Qt::Key_0 && key <= Qt::Key_9) || key == Qt::Key_Period || key == Qt::Key_Backspace;
    return !accepted;
}

bool TestSheet::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_grid && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        return gridKeyPress(key->key(), key->text());
    }
    if (watched == m_edit) {
        if (event->type() == QEvent::KeyPress)
            return editKeyPress(static_cast<QKeyEvent*>(event)->key());
        // The check keeps a closed box from writing into the cell it last edited. The event then
        // goes on to the box, which needs it too.
        if (event->type() == QEvent::FocusOut && m_edit->isVisible())
            storeEdit();
        return false;
    }
    if (watched == m_grid->viewport()) {
        if (event->type() == QEvent::MouseMove)
            updateToolTip(static_cast<QMouseEvent*>(event)->position().toPoint());
        else if (event->type() == QEvent::ToolTip) {
            auto* help = static_cast<QHelpEvent*>(event);
            // The text was set by the last mouse move. The event ends here, so the table's own
            // handling of tips does not run as well.
            if (m_grid->toolTip().isEmpty())
                QToolTip::hideText();
            else
                QToolTip::showText(help->globalPos(), m_grid->toolTip(), m_grid);
            return true;
        }
    }
    return false;
}
