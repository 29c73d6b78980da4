#pragma once

class QWidget;

namespace reports {

class ReportRenderer;

// Shows the report in a modal print preview owned by `owner`, captioned
// with the layout's preview caption: zoom, pages, printing, and an
// "Export PDF…" action that writes the report to a file the user names.
void previewReport(QWidget* owner, const ReportRenderer& report);

} // namespace reports
