/*
 * Runs a report through a modal print preview and adds an action that saves it as a PDF. The same
 * renderer serves both: it paints afresh at each paint request and writes the file on export, so
 * it must outlive the dialog. An export goes from the file chooser through a check against
 * protected files to the write, and its errors are shown at once. Painting errors wait until the
 * preview has closed.
 */
#include "reportpreview.h"

#include "reports/layout/reportrenderer.h"
#include "forms/errorreport.h"
#include "forms/dialogrunner.h"

#include "base/prompter.h"
#include "base/settings.h"
#include "database/dataenvironment.h"
#include "database/dberror.h"
#include "database/outputguard.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QScreen>
#include <QToolBar>

namespace reports {

namespace {

void exportPdf(QWidget* owner, const ReportRenderer& report)
{
    QFileDialog chooser(owner, QCoreApplication::translate("ReportPreview", "Export PDF"),
                        QDir::home().filePath(report.layout().caption + QStringLiteral(".pdf")),
                        QCoreApplication::translate("ReportPreview", "PDF files (*.pdf)"));
    chooser.setObjectName(QStringLiteral("ExportPdfDialog"));
    chooser.setAcceptMode(QFileDialog::AcceptSave);
    // A name typed without an extension gets this one, so "grades" comes back as "grades.pdf" and
    // the check below sees the name that will be written.
    chooser.setDefaultSuffix(QStringLiteral("pdf"));
    if (ui::DialogRunner::exec(chooser) != QDialog::Accepted || chooser.selectedFiles().isEmpty())
        return;
    // The chooser would let the scores file, its journals or the settings be
    // chosen and replaced.
    const QString chosen = chooser.selectedFiles().first();
    QStringList settingsFolders = app::SettingsFiles::searchFolders();
    if (!app::Settings::instance().settingsFolder().isEmpty())
        settingsFolders << app::Settings::instance().settingsFolder();
    const QList<db::ProtectedFile> spared = db::protectedFiles(db::DataEnvironment::dbName(), settingsFolders);
    // An empty refusal means the file may be written; otherwise its text becomes the first half of
    // the message.
    if (const QString refusal = db::outputRefusal(chosen, spared); !refusal.isEmpty()) {
        //: %1 why the file chosen may not be written.
        ui::message(QCoreApplication::translate("ReportPreview", "%1; the report was not saved.").arg(refusal),
                    ui::appTitle(), ui::Icon::Exclamation);
        return;
    }
    try {
        // writePdf returns false when the device did not take everything, and that result is
        // handed on as the callback's own.
        db::writeWholeFile(chosen, spared, [&report](QIODevice& file) { return report.writePdf(file); });
    } catch (const db::Error& e) {
        ui::reportError(e, ui::appTitle(), ui::Icon::Exclamation);
    }
}

// Most of the screen, the page as wide as the window: a report is read in
// the preview before it is printed.
void openLarge(QPrintPreviewDialog& preview, QWidget* owner)
{
    const QScreen* screen = owner && owner->screen() ? owner->screen() : QGuiApplication::primaryScreen();
    if (screen) {
        const QRect room = screen->availableGeometry();
        // Multiplied before dividing, as 9 / 10 alone is 0 in integers: a room of 1920 by 1040
        // gives 1728 by 936.
        QRect window(QPoint(), QSize(room.width() * 9 / 10, room.height() * 9 / 10));
        window.moveCenter(room.center());
        preview.setGeometry(window);
    }
    // Through the preview's own action, so that its toolbar shows the choice.
    if (auto* fitWidth = preview.findChild<QAction*>(QStringLiteral("fitWidthAction")))
        fitWidth->trigger();
    else if (auto* view = preview.findChild<QPrintPreviewWidget*>())
        view->fitToWidth();
}

} // namespace

void previewReport(QWidget* owner, const ReportRenderer& report)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(report.layout().caption);
    printer.setPageLayout(report.pageLayout(printer.pageLayout()));

    QPrintPreviewDialog preview(&printer, owner);
    preview.setObjectName(QStringLiteral("ReportPreview"));
    preview.setWindowTitle(report.layout().caption);
    preview.setModal(true);
    openLarge(preview, owner);
    std::optional<db::Error> failure;
    // Can run many times while the dialog is open, for the preview and again for printing; print()
    // sets the page layout on the target itself each time.
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview, [&](QPrinter* target) {
        try {
            report.print(*target);
        } catch (const db::Error& e) {
            // An exception must not pass through Qt's signal delivery, so it stops here. A later
            // failure replaces an earlier one, leaving one message at most.
            failure = e;
        }
    });
    if (auto* toolbar = preview.findChild<QToolBar*>()) {
        toolbar->addSeparator();
        QAction* exportAction = toolbar->addAction(QCoreApplication::translate("ReportPreview", "Export PDF\u2026"));
        exportAction->setObjectName(QStringLiteral("actionExportPdf"));
        exportAction->setToolTip(QCoreApplication::translate("ReportPreview", "Save the report as a PDF file"));
        // The preview owns the chooser, which keeps it above this modal window.
        QObject::connect(exportAction, &QAction::triggered, &preview, [&] { exportPdf(&preview, report); });
    }
    ui::DialogRunner::exec(preview);
    if (failure)
        ui::reportError(*failure, ui::appTitle(), ui::Icon::Exclamation);
}

} // namespace reports
