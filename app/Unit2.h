#pragma once
// Unit2, the program's historic name for the report window: the sorted lines of the last
// sweep and its summary.
#include "vcl/Vcl.h"

#include <string>

class TList : public TForm {
public:
    explicit TList(TComponent* AOwner);

    TListBox* ListBox1;
    TStatusBar* StatusBar1;

    // What a sweep writes here. The list keeps itself sorted; emptying it leaves the
    // status text, which only the next run overwrites.
    void AddLine(const std::string& line);
    void SetStatus(const std::string& text);
    void EmptyList();
};

extern TList* List;
