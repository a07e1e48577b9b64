#pragma once

// Marker: the composite background does not descend into a component that derives from this.
class QMBackgroundLayer
{
protected:
    ~QMBackgroundLayer() = default;
};
