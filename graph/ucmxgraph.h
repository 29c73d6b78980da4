#pragma once
#include "mxgraph_global.h"

#include <QAbstractItemModel>
#include <QImage>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QPrinter;
class QPushButton;

namespace mxgraph {
class MxChart;
}

// The progress-graph control: one student's tests as a line, bar or
// combination chart in 2D or 3D, either the overall score and time of each
// test ("Overall") or the four per-operator scores ("Individual"), with a
// print button for a page of its own.
//
// The control owns no database access: the host hands it a table model
// whose header labels are the fields "Date", "Time", "Score", "MScore",
// "AScore", "SScore", "DScore". Colours are 32-bit values
// red + 256 * green + 65536 * blue.
//
// Nothing is persisted and there is no designer mode: every property starts
// at its default each time the control is created, with the print button
// hidden.
class MXGRAPH_EXPORT ucMXGraph : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool CanPrint READ CanPrint WRITE setCanPrint)
    // Write-only for callers; Qt requires a reader, which stays private.
    Q_PROPERTY(QAbstractItemModel* rstData READ rstData WRITE setRstData)
    Q_PROPERTY(QString StudentName READ StudentName WRITE setStudentName)
    Q_PROPERTY(qint32 SColour READ SColour WRITE setSColour)
    Q_PROPERTY(qint32 AColour READ AColour WRITE setAColour)
    Q_PROPERTY(qint32 DColour READ DColour WRITE setDColour)
    Q_PROPERTY(qint32 MColour READ MColour WRITE setMColour)

public:
    // Lets the user choose the printer, copies and orientation; false when
    // the user cancels. The default shows the system printer dialog; a host
    // or a test may put its own in place.
    using PrinterDialog = std::function<bool(QPrinter& printer, QWidget* parent)>;

    explicit ucMXGraph(QWidget* parent = nullptr);
    ~ucMXGraph() override;

    bool CanPrint() const { return m_canPrint; }
    void setCanPrint(bool canPrint);

    // Copies the model's rows into the control's tables and redraws the
    // current view. The model is kept by reference, never owned. A model
    // lacking one of the fields, holding more than 32767 rows, or a null
    // model changes nothing and returns false with the reason in `error`.
    // An empty model gives one blank row. A host that made the control by
    // its class name calls it by name to learn of a refusal (assigning the
    // rstData property cannot tell).
    Q_INVOKABLE bool setRstData(QAbstractItemModel* model, QString* error = nullptr);

    // Prints the graph page on printer() and leaves the chart picture on the
    // clipboard. Returns false with the reason in `error` when the printer
    // cannot print.
    bool PrintGraph(QString* error = nullptr);

    QString StudentName() const { return m_studentName; }
    void setStudentName(const QString& name) { m_studentName = name; }

    qint32 SColour() const { return m_colours[Subtraction]; }
    void setSColour(qint32 colour) { setOperatorColour(Subtraction, colour); }
    qint32 AColour() const { return m_colours[Addition]; }
    void setAColour(qint32 colour) { setOperatorColour(Addition, colour); }
    qint32 DColour() const { return m_colours[Division]; }
    void setDColour(qint32 colour) { setOperatorColour(Division, colour); }
    qint32 MColour() const { return m_colours[Multiplication]; }
    void setMColour(qint32 colour) { setOperatorColour(Multiplication, colour); }

    // Splits a colour into its components, each below 224 dropped to 0 (a
    // pale colour becomes the pure one); a system colour gives 0, 0, 0.
    void GetRGB(qint32 iColour, qint16& iR, qint16& iG, qint16& iB) const;

    // The printer the page goes to, and the dialog that sets it up.
    QPrinter* printer();
    void setPrinterDialog(PrinterDialog dialog);

    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // Series order of the chart and of the show buttons.
    enum Operator { Multiplication = 0, Addition = 1, Subtraction = 2, Division = 3 };
    using Table = QList<QVariantList>;

    QAbstractItemModel* rstData() const { return m_rstData; }

    void createControls();
    void setOperatorColour(Operator op, qint32 colour);
    void paintShowButton(int index, const QColor& colour);
    int px(double twips) const;
    void placeLeftColumn();
    void placeChart();

    void BuildChartData(QAbstractItemModel& model, const QList<int>& fields);
    void FillSampleData();
    void ShowSelectedView();
    void ShowOverallView();
    void ShowIndividualView();
    void ApplySeriesVisibility();
    QString individualTitle() const;
    void chooseChartType(int index);
    void chooseView();
    void printClicked();

    mxgraph::MxChart* m_chart = nullptr;
    QPushButton* m_cmdPrint = nullptr;
    QComboBox* m_comboType = nullptr;
    QGroupBox* m_frameGraphType = nullptr;
    QButtonGroup* m_typeGroup = nullptr;
    std::array<QPushButton*, 6> m_ob2D3D {};
    QGroupBox* m_frameShow = nullptr;
    std::array<QPushButton*, 4> m_cbShow {};

    Table m_overallData;    // Date, Time, Score
    Table m_individualData; // Date, MScore, AScore, SScore, DScore
    QPointer<QAbstractItemModel> m_rstData;
    bool m_canPrint = false;
    QString m_studentName;
    std::array<qint32, 4> m_colours {};

    QImage m_banner;
    std::unique_ptr<QPrinter> m_printer;
    PrinterDialog m_printerDialog;
};
