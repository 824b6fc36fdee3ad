/*
 * Gives each window test a new TForm1, seeded alike and already shown, and takes it down
 * afterwards. The helpers drive the form by calling its button handlers and setting its widgets,
 * then read pixels back from its two pictures.
 */
#pragma once

#include <QApplication>
#include <QImage>
#include <gtest/gtest.h>
#include <memory>

#include "DSinterface/DSinterface.h"
#include "ui_DSinterface.h"
#include "vcl/Graphics.h"

// A freshly started window, shown offscreen, with a fixed random sequence.
class WindowTest : public testing::Test {
protected:
    void SetUp() override
    {
        form = std::make_unique<TForm1>();
        form->SeedRandom(20261215);
        form->show();
        // Handles the events that show() queued, so the test body starts after them.
        QApplication::processEvents();
    }
    void TearDown() override
    {
        form->close();
        form.reset();
    }

    Ui::TForm1& ui() { return *form->ui; }

    void AddTimes(int n)
    {
        for (int k = 0; k < n; ++k)
            form->btnStkAddClick();
    }
    void TakeTimes(int n)
    {
        for (int k = 0; k < n; ++k)
            form->btnStkReadClick();
    }
    void TypeValue(const QString& text)
    {
        ui().chbStkRand->setChecked(false);
        ui().edStkAdd->setText(text);
    }
    void SelectActive(int index) { ui().tbActive->setValue(index); }

    QRgb ChainPixel(int x, int y) const { return form->ui->imgStk->Image().Bitmap().pixel(x, y); }
    QRgb MapPixel(int x, int y) const { return form->ui->imgNStks->Image().Bitmap().pixel(x, y); }

    // qRgb sets alpha to 255, so the result equals a pixel only when that pixel is opaque.
    static QRgb Rgb(VCL::TColor c) { return qRgb(VCL::RedOf(c), VCL::GreenOf(c), VCL::BlueOf(c)); }

    std::unique_ptr<TForm1> form;
};
