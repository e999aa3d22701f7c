#pragma once

#include "framework/core/input/InputListener.h"
#include "framework/core/input/InputListenerGroup.h"
#include "framework/core/objects/Holder.h"
#include "framework/widgets/WidgetConnection.h"
#include "framework/widgets/panels/Panel.h"

#include <string>

class ConfigNode;
class DialogPainterBase;
class Painter;
class PixelBuffer;

// A panel with a frame or a background, which every screen and dialog of the game is.
//
// The frame comes from a frame painter, which paints a canvas of the dialog's size, or is a
// background image; either way the dialog shows a copy of it. With buffered drawing the
// dialog also draws all of its components into that copy, and repaints it only when one of
// them changed; the components themselves are then hidden from the scene.
//
// The dialog is its own input listener and owns the listener group through which its widgets
// get input; the group is active only between enter and leave. A movable dialog follows the
// pointer once a press on it has moved more than 3 pixels, and its widgets get no input
// meanwhile.
class Dialog : public Panel, public InputListener, public InputListenerGroup {
    JIGSAW_DECLARE_CLASS_INFO()

public:
    // Movement of a press, in pixels in either direction, that turns it into a drag.
    static constexpr int kDragThreshold = 3;

    Dialog();
    // The panel's attributes, then "movable", "resizable", "usebuffer", "autoenlarge", the
    // frame painter from "painter" or else the dialog definition named by "painterid" (with
    // "minwidth" and "minheight"), and "background" with "section".
    explicit Dialog(ConfigNode& definition);
    ~Dialog() override;

    // Re-makes the frame and the buffered contents when something changed, then draws the
    // dialog's image as a sprite.
    void draw(Painter& painter) override;
    // The size asked for; with autoenlarge and a frame painter it grows to whole frame tiles.
    void setWidth(int width) override;
    void setHeight(int height) override;
    bool add(GameNode* component) override;
    void remove(GameNode* component) override;
    using Panel::remove;

    // Shown by its scene: the group becomes active. Always true.
    virtual bool enter();
    virtual void leave();
    // Connects the component named `componentName` (see connectWidget); an unknown name
    // connects nothing.
    virtual void connect(const std::string& componentName, void* userData, WidgetCallback callback,
                         InputListenerGroup* group);

    // Dragging a movable dialog. A press on the dialog is consumed whether or not it moves.
    void mouseMove(int x, int y, int keys) override;
    bool leftDown(int x, int y, int keys, bool doubleClick) override;
    bool leftUp(int x, int y, int keys) override;

    // A new painter (or none) for the frame; the dialog takes the size it asked for again.
    void setPainter(DialogPainterBase* painter);
    // The image shown behind the components when there is no frame painter.
    void setBackground(PixelBuffer* image);
    // Switches buffered drawing; false when it was already so.
    bool setUseBuffer(bool useBuffer);

    DialogPainterBase* getPainter() const { return painter_.get(); }
    PixelBuffer* getFrameImage() const { return frameImage_.get(); }
    bool usesBuffer() const { return useBuffer_; }
    bool isMovable() const { return movable_; }
    void setMovable(bool movable) { movable_ = movable; }
    bool isResizable() const { return resizable_; }
    bool isAutoEnlarge() const { return autoEnlarge_; }
    int getRequestedWidth() const { return requestedWidth_; }
    int getRequestedHeight() const { return requestedHeight_; }
    // Set when the image must be made again at the next draw.
    bool needsRebuild() const { return rebuild_; }
    bool isDragging() const { return dragState_ == DragState::Dragging; }

    // The global tooltip's listener, which every dialog made from now on puts at the front of
    // its group so the tooltip sees the pointer over every dialog. Not owned.
    static void setTooltipListener(InputListener* listener);
    static InputListener* tooltipListener();
    // Takes `listener` out of the group of every dialog alive: groups keep plain pointers, so
    // a listener that goes away calls this first.
    static void removeListenerFromEveryDialog(InputListener* listener);

private:
    enum class DragState { Idle, Pressed, Dragging };

    void setUpInput();
    void readDefinition(ConfigNode& definition);
    void readPainter(ConfigNode& definition);
    bool contentsChanged() const;
    void remakeFrame();
    void paintFrame();
    void drawContents(Painter& painter) const;

    Holder<DialogPainterBase> painter_;
    Holder<PixelBuffer> frameImage_;
    Holder<Painter> bufferPainter_;
    bool useBuffer_ = false;
    bool movable_ = false;
    bool resizable_ = false;
    bool autoEnlarge_ = true;
    int requestedWidth_ = -1;
    int requestedHeight_ = -1;
    bool rebuild_ = false;
    DragState dragState_ = DragState::Idle;
    int pressX_ = 0;
    int pressY_ = 0;
    int lastX_ = 0;
    int lastY_ = 0;
};
