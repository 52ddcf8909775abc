#pragma once
// Field exchanges for the common controls: text, whole numbers, check
// boxes, the selected row of a combo box. Each does nothing once the pass
// has failed.
#include <string>

#include "framework/data_exchange.h"

namespace fw {

// Plain text. With maxChars > 0 the field takes at most that many
// characters and saving keeps at most that many.
void DDX_Text(CDataExchange& dx, int id, std::string& value, int maxChars = 0);

// A whole number; blanks around it are allowed, anything else (also an
// empty field or a number out of range) fails the field.
void DDX_Int(CDataExchange& dx, int id, int& value, const FieldErrorReport& report = {});

// Check box or radio button: 0 unchecked, 1 checked, 2 indeterminate.
void DDX_Check(CDataExchange& dx, int id, int& value);

// Selected row of a combo box, -1 for none.
void DDX_ComboIndex(CDataExchange& dx, int id, int& index);

// The parsing rule of DDX_Int.
bool ParseInt(const std::string& text, int& value);

}  // namespace fw
