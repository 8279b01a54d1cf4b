#pragma once
// The header of the operating-time view: machine model, type and remark
// boxes, the threshold box and the cumulative operating time, bound to one
// operating-time model. Texts typed here go straight into the model.
#include <QWidget>

#include <memory>

class QLabel;
class QLineEdit;

namespace talix {

class OperatingTime;
class ValueBox;

class OperatingTimeHeader : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMaxTextLength = 14;
    static constexpr double kDesignHeight = 600; // twips

    explicit OperatingTimeHeader(QWidget* parent = nullptr);

    // Attaches the model the fields edit and enables them.
    void bind(std::shared_ptr<OperatingTime> model);

    // Fills the fields from the model (a box whose text already matches keeps its
    // cursor) and the cumulative label.
    void refresh();
    void refreshAccumulation();

    QLineEdit* textModel() const { return m_modelText; }
    QLineEdit* textType() const { return m_typeText; }
    QLineEdit* textChannelNumber() const { return m_channelText; }
    ValueBox* valueTextThreshold() const { return m_threshold; }
    QLabel* labelAccumulationOperatingTime() const { return m_accumulation; }

    // " 累積稼働時間　123.4H " for 123.4 hours.
    static QString accumulationText(double hours);

signals:
    // The operator changed one of the three texts.
    void textEdited();
    // The operator set a new threshold in volts.
    void thresholdChanged(double volts);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void layoutFields();
    void setFieldsEnabled(bool enabled);
    QLineEdit* addTextBox(void (OperatingTime::*store)(const QString&));
    void applyHeadings();

    std::shared_ptr<OperatingTime> m_model;
    QLabel* m_headings[4] = {};
    int m_headingCount = 0;
    QLineEdit* m_modelText;
    QLineEdit* m_typeText;
    QLineEdit* m_channelText;
    ValueBox* m_threshold;
    QLabel* m_accumulation;
};

} // namespace talix
