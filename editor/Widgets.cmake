# The parameter widgets and the framework's widgets built on them.
target_sources(sivo_editor PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/QMRadioButtons.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LumeraRadioButtons.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LumeraTabs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ContinuousControlMouse.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DragTravel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/QMImageKnob.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LumeraKnob.cpp
  ${CMAKE_CURRENT_LIST_DIR}/QMSlider.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LumeraSlider.cpp
  ${CMAKE_CURRENT_LIST_DIR}/QMSwitchButton.cpp
  ${CMAKE_CURRENT_LIST_DIR}/QMCheckbox.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LumeraCheckbox.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LumeraXYPad.cpp)
