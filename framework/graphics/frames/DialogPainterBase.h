#pragma once

#include "framework/core/objects/Holder.h"
#include "framework/core/objects/Object.h"

#include <string>
#include <vector>

class ConfigNode;
class Painter;
class PixelBuffer;

// Paints a dialog's frame and background from up to nine images onto a canvas of the dialog's
// size, and tells the dialog which sizes the frame can take. The dialog makes its painter by
// class name from its "painter" definition, asks it for snapped sizes and lets it paint
// whenever the changed flag is set.
//
// The images are named in "images" and live in the resource section "section". They are
// looked up afresh on every use, so the painter follows whatever the resource manager holds
// at that moment: an image that is not loaded is a missing part.
class DialogPainterBase : public Object {
    JIGSAW_DECLARE_CLASS_INFO()

public:
    // The parts by their index in "images".
    enum Part : int {
        kTopLeft = 0,
        kTop = 1,
        kTopRight = 2,
        kLeft = 3,
        kCentre = 4,
        kRight = 5,
        kBottomLeft = 6,
        kBottom = 7,
        kBottomRight = 8,
    };

    // Reads "section" and "images"; an element of "images" that is not a text is an empty
    // name, which is a missing part.
    explicit DialogPainterBase(ConfigNode& definition);
    ~DialogPainterBase() override;

    DialogPainterBase(const DialogPainterBase&) = delete;
    DialogPainterBase& operator=(const DialogPainterBase&) = delete;

    // The creator's hook; the painter reads everything in its constructor.
    virtual void initFromNode(ConfigNode& definition);
    // Paints onto the painter's target, the dialog's canvas, and clears the changed flag.
    virtual void paint(Painter& painter) = 0;
    // The smallest size of at least `width` (`height`) the frame can take.
    virtual int snapWidth(int width) = 0;
    virtual int snapHeight(int height) = 0;

    // Looks every image up and returns the one of part `index`, or null when the part is
    // missing or not loaded.
    PixelBuffer* getImage(int index);

    // Set when the dialog needs a fresh paint: a new painter, or a new canvas.
    bool isChanged() const { return changed_; }
    void setChanged(bool changed) { changed_ = changed; }

    const std::string& section() const { return section_; }
    const std::vector<std::string>& imageNames() const { return names_; }

private:
    void lookUpImages();

    bool changed_ = true;
    std::string section_;
    std::vector<std::string> names_;
    std::vector<Holder<PixelBuffer>> images_;
};
