/*
 * Builds a form with a 400 x 300 client area before each test and deletes it afterwards. Controls
 * made by place belong to that form even when their parent is another control, so deleting the
 * form frees them.
 */
#pragma once
// A shown form to put controls on, freed after each test with everything it owns.
#include "AskedScale.h"
#include "BoxRecorder.h"
#include "NativeProbe.h"

#include <gtest/gtest.h>

class VclTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        form = new TForm(nullptr);
        form->SetBorderStyle(TFormBorderStyle::bsSizeable);
        form->SetClientSize(400, 300);
        form->SetCaption("Contract");
        // A failure here skips the test body, but TearDown still runs.
        ASSERT_EQ(probe.deviceScale(), askedScale());
    }

    void TearDown() override
    {
        delete form;
        box_recorder::takeLastBox();
        probe.processEvents();
    }

    template <class T>
    T* place(TWinControl* parent, int left, int top, int width, int height)
    {
        auto* control = new T(form);
        control->SetParent(parent);
        control->SetBounds(left, top, width, height);
        return control;
    }

    NativeProbe& probe = NativeProbe::instance();
    TForm* form = nullptr;
};
