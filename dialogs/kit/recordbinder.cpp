/*
 * Keeps a dialog's boxes and choosers in step with one row of a recordset. Values flow to the
 * widgets through refresh() and show(), and back through typedValue(), which both userEdited() and
 * commit() use. Each user edit goes to the row at once so that it counts as pending; commit() then
 * converts everything again and refuses what does not fit. Bindings are added first, then rebind()
 * connects the recordset, fills the chooser lists and shows the row.
 */
#include "recordbinder.h"

#include "base/clock.h"
#include "database/dberror.h"
#include "database/recordset.h"
#include "database/sqlvalue.h"
#include "forms/shownlist.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace dialogs {

namespace {

const QString kBoxDateFormat = QStringLiteral("dd/MM/yyyy");
// What a typed date may look like besides kBoxDateFormat.
const QStringList kDateInputs = {QStringLiteral("d/M/yyyy"), QStringLiteral("d/M/yy"), QStringLiteral("yyyy-M-d"),
                                 QStringLiteral("d MMM yyyy"), QStringLiteral("d MMMM yyyy"),
                                 QStringLiteral("d.M.yyyy")};

// Null equals only Null. Other values are compared by their match keys and not as raw variants.
bool sameValue(const QVariant& a, const QVariant& b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull();
    return db::sqlvalue::matchKey(a) == db::sqlvalue::matchKey(b);
}

} // namespace

RecordBinder::RecordBinder(std::function<db::Recordset*()> source, QObject* parent)
    : QObject(parent)
    , m_source(std::move(source))
{
}

void RecordBinder::bindText(QLineEdit* box, const QString& field) { add({Kind::Text, field, box, {}, 0, 0, {}, {}, {}}); }

void RecordBinder::bindInteger(QLineEdit* box, const QString& field, int min, int max)
{
    add({Kind::Integer, field, box, {}, min, max, {}, {}, {}});
}

void RecordBinder::bindDate(QLineEdit* box, const QString& field)
{
    // An empty box tells how a date is typed.
    box->setPlaceholderText(tr("dd/mm/yyyy"));
    add({Kind::Date, field, box, {}, 0, 0, {}, {}, {}});
}

void RecordBinder::bindChoice(QComboBox* chooser, const QString& field, std::function<db::Recordset*()> list,
                              const QString& listField, const QString& boundColumn)
{
    add({Kind::Choice, field, {}, chooser, 0, 0, std::move(list), listField, boundColumn});
}

void RecordBinder::add(Binding binding)
{
    // The handlers keep the position and not a reference, since the list may move its elements as
    // it grows. Bindings are never removed, so a position stays valid. textEdited and activated
    // report the user's actions only, not setText or setCurrentIndex.
    const int at = int(m_bindings.size());
    m_bindings << binding;
    if (binding.box)
        connect(binding.box, &QLineEdit::textEdited, this, [this, at] { userEdited(m_bindings.at(at)); });
    if (binding.chooser)
        connect(binding.chooser, &QComboBox::activated, this, [this, at] { userEdited(m_bindings.at(at)); });
}

void RecordBinder::rebind()
{
    // Without this a previous recordset that is still alive would go on triggering refresh().
    if (m_connected)
        disconnect(m_connected, nullptr, this, nullptr);
    db::Recordset* rs = m_source();
    m_connected = rs;
    if (rs)
        connect(rs, &db::Recordset::currentRowChanged, this, &RecordBinder::refresh);
    for (const Binding& b : std::as_const(m_bindings)) {
        if (b.chooser) {
            // Filling the list changes the current index, which listeners of the chooser must not
            // take for a choice.
            const QSignalBlocker blocker(b.chooser);
            db::Recordset* list = b.list();
            ui::showColumn(b.chooser, list, list && list->isOpen() ? list->fieldIndex(b.listField) : 0);
            // Showing the row then always reports the teacher shown.
            b.chooser->setCurrentIndex(-1);
        } else if (b.box && b.kind == Kind::Text && rs && rs->isOpen()) {
            try {
                const int size = rs->definedSize(b.field);
                // A size of 0 or less sets no real limit; 32767 is QLineEdit's own default. The
                // limit is set before refresh() fills the box, because lowering it cuts text
                // already there.
                b.box->setMaxLength(size > 0 ? size : 32767);
            } catch (const db::Error&) {
                // No size known: the database refuses what does not fit.
            }
        }
    }
    // Comes last because show() looks the value up in the lists filled above.
    refresh();
}

bool RecordBinder::hasRow(const db::Recordset* rs) const
{
    // A row being added counts even when the recordset stands on no current row.
    return rs && rs->isOpen()
        && (rs->editMode() == db::Recordset::EditMode::Add || rs->currentRow() >= 0);
}

void RecordBinder::refresh()
{
    const db::Recordset* rs = m_source();
    m_showing = true;
    // Without a row each binding gets a null recordset, which empties boxes and deselects
    // choosers.
    for (const Binding& b : std::as_const(m_bindings))
        show(b, hasRow(rs) ? rs : nullptr);
    m_showing = false;
}

void RecordBinder::show(const Binding& b, const db::Recordset* rs)
{
    const QVariant value = rs ? rs->value(b.field) : QVariant();
    if (b.chooser) {
        // Its currentIndexChanged follows every teacher shown; activated
        // only the user's choices.
        int row = -1;
        const db::Recordset* list = b.list();
        // The first list row with an equal value wins. A Null or a value not in the list leaves
        // -1, so nothing is selected.
        if (!value.isNull() && list && list->isOpen())
            for (int r = 0; r < list->recordCount() && row < 0; ++r)
                if (sameValue(list->valueAt(r, b.boundColumn), value))
                    row = r;
        b.chooser->setCurrentIndex(row);
        return;
    }
    if (!b.box)
        return;
    QString text;
    if (!value.isNull())
        text = b.kind == Kind::Date ? dateText(value)
            : b.kind == Kind::Integer ? QString::number(value.toLongLong())
                                      : value.toString();
    b.box->setText(text);
    // Long text then shows its beginning; setText leaves the cursor at the end.
    b.box->setCursorPosition(0);
}

QString RecordBinder::dateText(const QVariant& value)
{
    // A value that cannot be read as a date is shown as its plain text.
    const auto date = db::sqlvalue::toDateTime(value);
    return date ? date->date().toString(kBoxDateFormat) : value.toString();
}

void RecordBinder::userEdited(const Binding& b)
{
    if (m_showing)
        return;
    db::Recordset* rs = m_source();
    if (!hasRow(rs))
        return;
    try {
        QVariant v;
        try {
            v = typedValue(b);
        } catch (const db::Error&) {
            // Not a value of the field yet: the edit is pending all the
            // same, and commit() refuses it.
            v = rs->value(b.field);
        }
        // Runs at each keystroke. Typing 25/12/2015 starts with "2", which is no date, so the
        // field's present value is written back just to mark the row as pending.
        rs->setValue(b.field, v);
    } catch (const db::Error&) {
        // A field that cannot be changed: the box shows the row again.
        refresh();
    }
}

QString RecordBinder::label(const Binding& b) const
{
    QWidget* widget = b.box ? static_cast<QWidget*>(b.box.data()) : b.chooser.data();
    // Error messages name the box as the user sees it: a buddy label "&Age:" gives "Age". Without
    // such a label the field name is used.
    if (widget && widget->parentWidget())
        for (const QLabel* l : widget->parentWidget()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
            if (l->buddy() == widget)
                return l->text().remove(QLatin1Char('&')).remove(QLatin1Char(':')).trimmed();
    return b.field;
}

QVariant RecordBinder::typedValue(const Binding& b) const
{
    if (b.chooser) {
        const db::Recordset* list = b.list();
        const int row = b.chooser->currentIndex();
        // The chooser's row number is used directly as the list's row number, so both must keep
        // the same order.
        return list && list->isOpen() && row >= 0 && row < list->recordCount() ? list->valueAt(row, b.boundColumn)
                                                                               : QVariant();
    }
    const QString text = b.box ? b.box->text().trimmed() : QString();
    // Text of spaces only counts as empty and gives Null, for text fields too.
    if (text.isEmpty())
        return QVariant();
    switch (b.kind) {
    case Kind::Integer: {
        bool ok = false;
        // Decimals such as "12.5" fail here, and both limits are themselves allowed.
        const int n = text.toInt(&ok);
        if (!ok || n < b.min || n > b.max)
            throw db::Error(db::Error::Kind::Usage, kConversionError,
                            tr("%1 must be a whole number from %2 to %3, not \"%4\"")
                                .arg(label(b))
                                .arg(b.min)
                                .arg(b.max)
                                .arg(text));
        return n;
    }
    case Kind::Date: {
        QDate date = QDate::fromString(text, kBoxDateFormat);
        // The first format that fits wins. "5/3/15" reads as 1915 and moves to 2015 once that day
        // has come, while "5/3/99" stays 1999 as long as 2099 lies ahead.
        for (int i = 0; !date.isValid() && i < kDateInputs.size(); ++i) {
            date = QDate::fromString(text, kDateInputs.at(i));
            // Two-digit years read as 19xx: a child's birth year is this century's.
            if (date.isValid() && kDateInputs.at(i).endsWith(QLatin1String("/yy"))
                && date.addYears(100) <= sys::clock().now().date())
                date = date.addYears(100);
        }
        if (!date.isValid())
            throw db::Error(db::Error::Kind::Usage, kConversionError,
                            tr("%1 must be a date such as 25/12/2015, not \"%2\"").arg(label(b), text));
        // Dates are stored as midnight of the day.
        return QDateTime(date, QTime(0, 0));
    }
    default:
        // Returns the text as typed, with any outer spaces; the trimmed copy only served the empty
        // test.
        return b.box ? QVariant(b.box->text()) : QVariant();
    }
}

void RecordBinder::commit()
{
    db::Recordset* rs = m_source();
    if (!hasRow(rs) || rs->editMode() == db::Recordset::EditMode::None)
        return;
    // All boxes are converted before the first write, so a refused text throws while the row is
    // still untouched. Only values that differ from the row are written.
    QList<std::pair<QString, QVariant>> changes;
    for (const Binding& b : std::as_const(m_bindings)) {
        const QVariant v = typedValue(b);
        if (!sameValue(v, rs->value(b.field)))
            changes.append({b.field, v});
    }
    for (const auto& [field, value] : changes)
        rs->setValue(field, value);
}

} // namespace dialogs
