#pragma once
#include <QString>
#include <QVariant>

// The texts of report values, in the classic format-string notation the
// layouts use:
//   numbers  "0", "0.00", "#,##0.0", "0.00%" (a fraction: 0.125 -> 12.50%);
//   dates    "dd mmm yyyy" (02 Mar 2026), "dddd, dd MMMM yyyy"
//            (Monday, 02 March 2026); d, dd, ddd, dddd, m/M, mm/MM,
//            mmm/MMM, mmmm/MMMM, yy, yyyy; text in single quotes is copied
//            as it is ('' is a quote); other characters are copied.
// In English, the language the texts are written in, names and figures are
// the English ones the reports have always printed; in another language
// the day and month names, the decimal comma and the percent sign are that
// language's (app::uiLocale()).
namespace reports {

QString formatValue(const QVariant& value, const QString& format = {});

// The date formats the reports print, in the language in use: a day
// ("02 Mar 2026") and a day with its weekday ("Monday, 02 March 2026").
QString dayFormat();
QString longDayFormat();

} // namespace reports
