#pragma once
// A form of the tests' own with sixteen check boxes, standing in for the main window.
#include "prefs/Prefs.h"

#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"

#include <memory>
#include <string>

class CategoryForm {
public:
    CategoryForm()
        : m_form(std::make_unique<TForm>(nullptr))
    {
        for (auto& box : boxes) {
            box = new TCheckBox(m_form.get()); // owned by the form
            box->SetParent(m_form.get());
        }
    }

    // One character per box, CheckBox1 first: '1' checked, '0' not.
    std::string pattern() const
    {
        std::string states;
        for (auto* box : boxes)
            states += box->Checked() ? '1' : '0';
        return states;
    }

    void setPattern(const std::string& states)
    {
        for (std::size_t i = 0; i < boxes.size(); ++i)
            boxes[i]->SetChecked(states.at(i) == '1');
    }

    prefs::CategoryBoxes boxes{};

private:
    std::unique_ptr<TForm> m_form;
};
