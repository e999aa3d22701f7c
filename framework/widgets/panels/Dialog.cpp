/*
 * Composes the image a dialog shows and turns pointer presses on it into dragging. Changes set
 * rebuild_ or the frame painter's changed flag; the next draw then repaints the frame canvas if
 * needed, copies it, draws the components into the copy when buffering is on, and shows the copy
 * as the sprite's image. The canvas itself holds no components, so it can serve for many rebuilds.
 * All dialogs share one tooltip listener and a list of live dialogs, which construction joins and
 * destruction leaves.
 */
#include "framework/widgets/panels/Dialog.h"

#include "framework/core/config/ClassRegistry.h"
#include "framework/core/config/ConfigValue.h"
#include "framework/core/config/DialogFactory.h"
#include "framework/core/input/SceneInputHandler.h"
#include "framework/graphics/frames/DialogPainterBase.h"
#include "framework/graphics/painters/Painter.h"
#include "framework/graphics/pixels/PixelBuffer.h"
#include "framework/widgets/sprites/ResourceLookup.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

JIGSAW_DEFINE_CLASS_INFO(Dialog, Panel)

namespace {

// Read while a dialog is constructed. A listener that goes away must also be replaced here through
// setTooltipListener, or the next dialog made would add a dangling pointer to its group.
InputListener* sharedTooltipListener = nullptr;

// Every dialog alive, so a listener that goes away can leave all of their groups. Main
// thread only.
std::vector<Dialog*>& liveDialogs() {
    static std::vector<Dialog*> dialogs;
    return dialogs;
}

// Gives null both for a missing entry and for one that is a nested definition, so a caller treats
// the two alike.
const ConfigLeaf* attribute(const ConfigNode& definition, const char* id) {
    const ConfigValue* value = definition.findChild(id);
    return value && value->isLeaf() ? static_cast<const ConfigLeaf*>(value) : nullptr;
}

// A sprite that would show something new: the buffered image is out of date. Nested dialogs
// keep buffers of their own and are not looked into.
bool changedInChain(const GameNode* first, const GameNode* container) {
    // The container is exempt from the visibility test because setUseBuffer hides it while its
    // components still have to be examined. The walk also ends at the container, which leaves out
    // any siblings after it.
    for (const GameNode* node = first; node; node = node->getNextSibling()) {
        if (isKindOf<Sprite>(node) && (node->isVisible() || node == container) &&
            !node->isRemoved() && static_cast<const Sprite*>(node)->isDirty()) {
            return true;
        }
        // A nested dialog has already been tested as a sprite above; just its children are
        // skipped.
        if (!isKindOf<Dialog>(node) && changedInChain(node->getFirstChild(), container)) {
            return true;
        }
        if (node == container) {
            break;
        }
    }
    return false;
}

// Paints a node before its children, so children end up on top, and siblings in list order. A
// hidden or removed node takes its whole subtree out of the picture, except that the hidden
// container is let through.
void drawChain(Painter& painter, GameNode* first, const GameNode* container) {
    for (GameNode* node = first; node; node = node->getNextSibling()) {
        if ((node->isVisible() || node == container) && !node->isRemoved()) {
            if (isKindOf<Sprite>(node)) {
                static_cast<Sprite*>(node)->draw(painter);
            }
            if (GameNode* child = node->getFirstChild()) {
                // Children are placed relative to their parent. For a node at (10, 5) the origin
                // moves by that much for its subtree and back by (-10, -5) afterwards, so the next
                // sibling starts from the same origin as this one.
                painter.translate(node->getX(), node->getY());
                drawChain(painter, child, container);
                painter.translate(-node->getX(), -node->getY());
            }
        }
        if (node == container) {
            break;
        }
    }
}

} // namespace

Dialog::Dialog() {
    setUpInput();
    requestedWidth_ = getWidth();
    requestedHeight_ = getHeight();
}

Dialog::Dialog(ConfigNode& definition)
    : Panel(definition) {
    setUpInput();
    readDefinition(definition);
}

Dialog::~Dialog() {
    // Input handlers and other dialogs' groups know this dialog only by plain pointers.
    SceneInputHandler::removeGroupEverywhere(this);
    // Must run before this dialog leaves the live list, so that its own group is covered as well
    // as those of the others.
    removeListenerFromEveryDialog(static_cast<InputListener*>(this));
    std::erase(liveDialogs(), this);
    // A copy is walked because each removeListener call changes the group's own list.
    const std::vector<InputListener*> listeners = this->listeners();
    for (InputListener* listener : listeners) {
        removeListener(listener);
    }
    setOwner(nullptr);
}

// Shared by both constructors. The dialog joins its own group first and the tooltip listener is
// then put in front of it; the group stays inactive until enter.
void Dialog::setUpInput() {
    liveDialogs().push_back(this);
    setOwner(this);
    addListener(this, false);
    setActive(false);
    if (sharedTooltipListener) {
        addListener(sharedTooltipListener, true);
    }
}

void Dialog::readDefinition(ConfigNode& definition) {
    if (const ConfigLeaf* movable = attribute(definition, "movable")) {
        movable_ = movable->toBool();
    }
    if (const ConfigLeaf* resizable = attribute(definition, "resizable")) {
        resizable_ = resizable->toBool();
    }
    if (const ConfigLeaf* useBuffer = attribute(definition, "usebuffer")) {
        setUseBuffer(useBuffer->toBool());
    }
    // autoEnlarge_ starts as true, so this block runs just for a definition that turns it off. It
    // has to come before readPainter, which tests the flag for the minimum size and whose
    // setPainter call leads to snapping.
    if (const ConfigLeaf* autoEnlarge = attribute(definition, "autoenlarge")) {
        if (autoEnlarge->toBool() != autoEnlarge_) {
            autoEnlarge_ = autoEnlarge->toBool();
            Sprite::setSize(getWidth(), getHeight());
        }
    }
    readPainter(definition);
    if (const ConfigLeaf* background = attribute(definition, "background")) {
        const std::string section = definition.getLeaf("section")->narrowValue();
        if (PixelBuffer* image = findImageResource(background->narrowValue(), section)) {
            setBackground(image);
        }
    }
}

// Finds the painter's definition, inline or by id, and makes the painter from it. An inline
// "painter" entry wins: when it is present but not a definition, "painterid" is not tried and the
// dialog gets no painter.
void Dialog::readPainter(ConfigNode& definition) {
    // The size a painter set later snaps from, unless the minimum size below replaces it.
    requestedWidth_ = getWidth();
    requestedHeight_ = getHeight();
    ConfigNode* painterDefinition = nullptr;
    if (const ConfigValue* painter = definition.findChild("painter")) {
        if (painter->isNode()) {
            painterDefinition = static_cast<ConfigNode*>(const_cast<ConfigValue*>(painter));
        }
    } else if (const ConfigLeaf* painterId = attribute(definition, "painterid")) {
        if (DialogFactory* factory = DialogFactory::get()) {
            ConfigValue* found = factory->document().findChild(painterId->narrowValue());
            if (found && found->isNode()) {
                painterDefinition = static_cast<ConfigNode*>(found);
            }
        }
    }
    if (!painterDefinition) {
        return;
    }
    // No painter is set yet, so these calls store the minimum size unsnapped as the requested
    // size. setPainter below then asks for that size again and lets the new painter snap it.
    if (autoEnlarge_) {
        Dialog::setWidth(definition.getLeaf("minwidth")->toInt());
        Dialog::setHeight(definition.getLeaf("minheight")->toInt());
    }
    Object* made = ClassRegistry::get()->createFromNode(painterDefinition);
    if (isKindOf<DialogPainterBase>(made)) {
        setPainter(static_cast<DialogPainterBase*>(made));
    } else if (made) {
        // An object of another class has no holder; taking and dropping one reference lets it go.
        made->addRef();
        made->release();
    }
}

void Dialog::setWidth(int width) {
    // The size is remembered before snapping. If one painter enlarges 100 to 104, a later painter
    // starts again from 100, not from 104, so repeated changes of painter do not add up.
    requestedWidth_ = width;
    if (autoEnlarge_ && painter_) {
        width = painter_->snapWidth(width);
    }
    Sprite::setWidth(width);
}

void Dialog::setHeight(int height) {
    requestedHeight_ = height;
    if (autoEnlarge_ && painter_) {
        height = painter_->snapHeight(height);
    }
    Sprite::setHeight(height);
}

bool Dialog::add(GameNode* component) {
    Panel::add(component);
    rebuild_ = true;
    return true;
}

void Dialog::remove(GameNode* component) {
    if (component) {
        // The node stays linked for now, and both chain walks skip removed nodes. The change check
        // would therefore not notice the removal, which is why the rebuild is requested explicitly
        // below.
        component->setRemoved(true);
    }
    markChanged();
    rebuild_ = true;
}

bool Dialog::enter() {
    setActive(true);
    rebuild_ = true;
    return true;
}

void Dialog::leave() {
    setActive(false);
}

void Dialog::connect(const std::string& componentName, void* userData, WidgetCallback callback,
                     InputListenerGroup* group) {
    connectWidget(findComponent(componentName), userData, callback, group);
}

void Dialog::setPainter(DialogPainterBase* painter) {
    if (painter == painter_.get()) {
        return;
    }
    painter_ = painter;
    // A painter's changed flag is enough, since paintFrame turns it into rebuild_. Without a
    // painter there is no such flag, so rebuild_ is set directly.
    if (painter) {
        painter->setChanged(true);
    } else {
        rebuild_ = true;
    }
    // Comes after painter_ is replaced, so that any snapping is done by the new painter.
    setSize(requestedWidth_, requestedHeight_);
    markChanged();
}

void Dialog::setBackground(PixelBuffer* image) {
    if (image == frameImage_.get()) {
        return;
    }
    // The same holder serves for a background and for the canvas of a frame painter; remakeFrame
    // copies whichever is there.
    frameImage_ = image;
    rebuild_ = true;
}

bool Dialog::setUseBuffer(bool useBuffer) {
    if (useBuffer == useBuffer_) {
        return false;
    }
    // With buffering on, the components are already part of the dialog's image, and hiding the
    // container keeps the scene from drawing them a second time.
    getContainer()->setVisible(!useBuffer);
    useBuffer_ = useBuffer;
    rebuild_ = true;
    return true;
}

void Dialog::draw(Painter& painter) {
    // The component tree is walked only when buffering is on and no rebuild is pending yet, since
    // the answer would change nothing otherwise.
    if (useBuffer_ && !rebuild_ && contentsChanged()) {
        rebuild_ = true;
        markChanged();
    }
    if (rebuild_ || (painter_ && painter_->isChanged())) {
        remakeFrame();
    }
    Sprite::draw(painter);
}

bool Dialog::contentsChanged() const {
    return changedInChain(getContainer(), getContainer());
}

// Brings the canvas to the dialog's size and has the painter fill it. A dialog going from 200x100
// to 240x100 drops the old canvas and marks the painter changed, which forces a full repaint. If
// no canvas can be made, the flag stays set and the next draw tries again.
void Dialog::paintFrame() {
    const int width = getWidth();
    const int height = getHeight();
    if (!frameImage_ || frameImage_->getWidth() != width || frameImage_->getHeight() != height) {
        frameImage_.reset();
        if (MemoryBuffer32* canvas = createBuffer32(width, height)) {
            // A fresh canvas holds whatever the memory held; where the painter has no part to
            // paint, the frame must be clear instead.
            for (int y = 0; y < height; ++y) {
                std::fill_n(canvas->row(y), width, 0u);
            }
            frameImage_ = canvas;
        }
        painter_->setChanged(true);
    }
    if (painter_->isChanged() && frameImage_) {
        Holder<Painter> canvasPainter(frameImage_->createPainter());
        if (canvasPainter) {
            painter_->paint(*canvasPainter);
        }
        painter_->setChanged(false);
        // Tells remakeFrame, which called this, that the copy on show is out of date.
        rebuild_ = true;
    }
}

void Dialog::remakeFrame() {
    if (painter_) {
        paintFrame();
    }
    // Leaves rebuild_ as it is, so a pending rebuild is tried again at the next draw. A frame
    // image that is not a 32-bit memory buffer is not copied.
    if (!frameImage_ || !rebuild_ || !isKindOf<MemoryBuffer32>(frameImage_.get())) {
        return;
    }
    // Read before setImage, so the display size can be put back once the new image is in place.
    const std::optional<Rect> display = getDisplayRect();
    // Components are drawn into this copy and not into frameImage_; otherwise the old picture of a
    // moved or removed component would stay in the frame.
    Holder<MemoryBuffer32> shown(copyBuffer32(*static_cast<MemoryBuffer32*>(frameImage_.get())));
    if (!shown) {
        return;
    }
    shown->setHasAlpha(frameImage_->hasAlpha());
    setImage(shown.get());
    bufferPainter_.reset(shown->createPainter());
    if (display) {
        setDisplayWidth(display->w);
        setDisplayHeight(display->h);
    }
    if (useBuffer_ && bufferPainter_) {
        drawContents(*bufferPainter_);
    }
    shown->setChanged(true);
    rebuild_ = false;
    markChanged();
}

void Dialog::drawContents(Painter& painter) const {
    drawChain(painter, getContainer(), getContainer());
}

void Dialog::mouseMove(int x, int y, int /*keys*/) {
    // The distance is measured from the press, not from the last move. After a press at x = 100,
    // 103 is still a click and 104 starts the drag; lastX_ is still 100 then, so the step below
    // moves the dialog by all 4 pixels at once.
    if (dragState_ == DragState::Pressed &&
        (std::abs(x - pressX_) > kDragThreshold || std::abs(y - pressY_) > kDragThreshold)) {
        // Only the dialog itself hears the pointer while it is dragged.
        setActive(false);
        dragState_ = DragState::Dragging;
    }
    if (dragState_ == DragState::Dragging) {
        setX(getX() + x - lastX_);
        setY(getY() + y - lastY_);
        lastX_ = x;
        lastY_ = y;
    }
}

bool Dialog::leftDown(int x, int y, int /*keys*/, bool /*doubleClick*/) {
    if (dragState_ == DragState::Dragging) {
        // A second press while dragging (its release was lost outside the window) must not
        // end the drag without giving the widgets their input back.
        return true;
    }
    if (!hitTest(x, y)) {
        return false;
    }
    if (movable_) {
        // pressX_ and pressY_ stay fixed for the threshold test, while lastX_ and lastY_ follow
        // the pointer during the drag.
        pressX_ = lastX_ = x;
        pressY_ = lastY_ = y;
        dragState_ = DragState::Pressed;
    }
    return true;
}

bool Dialog::leftUp(int x, int y, int /*keys*/) {
    switch (dragState_) {
    case DragState::Pressed:
        dragState_ = DragState::Idle;
        // The press did not become a drag, so the release is consumed only if it is still over the
        // dialog.
        return hitTest(x, y);
    case DragState::Dragging:
        // Undoes the setActive(false) of mouseMove; without it the widgets would stay without
        // input after a drag. The release is consumed wherever the pointer is.
        setActive(true);
        dragState_ = DragState::Idle;
        return true;
    case DragState::Idle:
        break;
    }
    return false;
}

void Dialog::setTooltipListener(InputListener* listener) {
    sharedTooltipListener = listener;
}

InputListener* Dialog::tooltipListener() {
    return sharedTooltipListener;
}

void Dialog::removeListenerFromEveryDialog(InputListener* listener) {
    for (Dialog* dialog : liveDialogs()) {
        dialog->removeListener(listener);
    }
}
