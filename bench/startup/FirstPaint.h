#pragma once

class QWidget;

// Quits the application as soon as `window` has been painted once.
void QuitAfterFirstPaint(QWidget* window);
