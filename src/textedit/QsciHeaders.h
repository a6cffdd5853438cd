#pragma once

// QScintilla's headers use Qt's bare signals/slots keywords, which the project
// builds without (QT_NO_KEYWORDS); every use of them goes through this header.
#define signals Q_SIGNALS
#define slots Q_SLOTS
#include <Qsci/qscicommand.h>
#include <Qsci/qscicommandset.h>
#include <Qsci/qscilexer.h>
#include <Qsci/qsciscintilla.h>
#undef signals
#undef slots
