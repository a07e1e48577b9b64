#pragma once

// Click and hover reports of one radio button, addressed by the button's index in its group.
class QMRadioButtonDelegate
{
public:
    virtual ~QMRadioButtonDelegate() = default;

    virtual void buttonClicked (int buttonIndex) = 0;
    virtual void buttonHoverStarted (int buttonIndex) {}
    virtual void buttonHoverEnded (int buttonIndex) {}
};
