#pragma once

// Marker of the component that hosts tooltips.
class QMTooltipParent
{
protected:
    ~QMTooltipParent() = default;
};
