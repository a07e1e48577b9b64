#pragma once

// Told when the backdrop behind the open preset browser is clicked.
class BackgroundPlateDelegate
{
public:
    virtual ~BackgroundPlateDelegate() = default;
    virtual void backgroundClicked() = 0;
};
