#pragma once
#include <QString>
#include <QVariant>

// The texts of report values, in the classic format-string notation the
// layouts use:
//   numbers  "0", "0.00", "#,##0.0", "0.00%" (a fraction: 0.125 -> 12.50%);
//   dates    "dd mmm yyyy" (02 Mar 2026), "dddd, dd MMMM yyyy"
//            (Monday, 02 March 2026); d, dd, ddd, dddd, m/M, mm/MM,
//            mmm/MMM, mmmm/MMMM, yy, yyyy; other characters are copied.
// Names are English, as the rest of the program's texts.
namespace reports {

QString formatValue(const QVariant& value, const QString& format = {});

} // namespace reports
