#pragma once
#include "ScanningMode.h"

// Modes 2 and 2B: the keys are offered one by one, in reading order or column by column; a
// selection carries out the offered key.
class ListScanMode : public ScanningMode
{
public:
    enum class Order { Across, Down };
    ListScanMode(SelectionContext &context, Order order)
        : ScanningMode(context)
        , m_order(order)
    {}

    void activate() override { offerCurrentKey(); }
    void stepAcross() override;
    void keyUp(int key, bool selectKey, quint32 held) override;

private:
    Order m_order;
};
