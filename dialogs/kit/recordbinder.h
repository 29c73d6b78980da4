#pragma once
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

class QComboBox;
class QLineEdit;

namespace db {
class Recordset;
}

namespace dialogs {

// Text boxes and choosers bound to the fields of a db::Recordset's current
// row (or of the row being added). Showing a row fills them; typing into a
// box starts an edit in progress on the recordset, which stays pending until
// the dialog writes it back (commit() then update()) or cancels it. Text
// boxes take the defined size of a text column as their maximum length.
//
// The recordset is found again by name through `source` each time (a
// command run again makes a new one); call rebind() after that.
class RecordBinder : public QObject {
    Q_OBJECT
public:
    explicit RecordBinder(std::function<db::Recordset*()> source, QObject* parent = nullptr);

    void bindText(QLineEdit* box, const QString& field);
    // A whole number from min to max; empty is Null.
    void bindInteger(QLineEdit* box, const QString& field, int min, int max);
    // A date typed as day/month/year (or year-month-day); empty is Null.
    // The empty box shows "dd/mm/yyyy".
    void bindDate(QLineEdit* box, const QString& field);
    // A chooser that lists the rows of another recordset (its model, shown
    // by `listField`) and stores the `boundColumn` of the row chosen.
    void bindChoice(QComboBox* chooser, const QString& field, std::function<db::Recordset*()> list,
                    const QString& listField, const QString& boundColumn);

    // Takes the recordset and the choosers' lists anew and shows the row.
    void rebind();
    // Shows the current row (or the row being added); empties the boxes
    // when there is none.
    void refresh();
    // Writes the boxes' typed values into the pending row. Throws db::Error
    // when a box's text does not fit its field; nothing of the row changes
    // then.
    void commit();

    // The text of a date as the boxes show it.
    static QString dateText(const QVariant& value);

    // Number of the refused-conversion error.
    static constexpr int kConversionError = 3421;

private:
    enum class Kind { Text, Integer, Date, Choice };
    struct Binding {
        Kind kind;
        QString field;
        QPointer<QLineEdit> box;
        QPointer<QComboBox> chooser;
        int min = 0;
        int max = 0;
        std::function<db::Recordset*()> list;
        QString listField;
        QString boundColumn;
    };

    void add(Binding binding);
    bool hasRow(const db::Recordset* rs) const;
    void show(const Binding& b, const db::Recordset* rs);
    void userEdited(const Binding& b);
    QVariant typedValue(const Binding& b) const; // throws db::Error
    QString label(const Binding& b) const;

    std::function<db::Recordset*()> m_source;
    QPointer<db::Recordset> m_connected;
    QList<Binding> m_bindings;
    bool m_showing = false;
};

} // namespace dialogs
