"""Reading what an X display shows, for the measuring and screenshot scripts.

A small ctypes binding to libX11: find a window by its title, read a rectangle of its pixels
(as 0xRRGGBB values) and where it lies on the screen. Nothing here depends on a window manager,
so it works on a bare virtual display (Xvfb).
"""

import ctypes
import ctypes.util


class _XImage(ctypes.Structure):
    _fields_ = [
        ("width", ctypes.c_int),
        ("height", ctypes.c_int),
        ("xoffset", ctypes.c_int),
        ("format", ctypes.c_int),
        ("data", ctypes.POINTER(ctypes.c_ubyte)),
        ("byte_order", ctypes.c_int),
        ("bitmap_unit", ctypes.c_int),
        ("bitmap_bit_order", ctypes.c_int),
        ("bitmap_pad", ctypes.c_int),
        ("depth", ctypes.c_int),
        ("bytes_per_line", ctypes.c_int),
        ("bits_per_pixel", ctypes.c_int),
    ]


_ZPIXMAP = 2
_ERROR_HANDLER = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)
# Windows come and go while the game starts: a request about one that is gone fails quietly
# instead of ending the script.
_ignore_errors = _ERROR_HANDLER(lambda display, event: 0)
_ALL_PLANES = ctypes.c_ulong(0xFFFFFFFF)


class Screen:
    """One connection to the X display named by DISPLAY (or `name`)."""

    def __init__(self, name=None):
        self._x = ctypes.CDLL(ctypes.util.find_library("X11"))
        x = self._x
        x.XOpenDisplay.restype = ctypes.c_void_p
        x.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x.XDefaultRootWindow.restype = ctypes.c_ulong
        x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        x.XGetImage.restype = ctypes.POINTER(_XImage)
        x.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                                ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        x.XFree.argtypes = [ctypes.c_void_p]
        x.XQueryTree.argtypes = [ctypes.c_void_p, ctypes.c_ulong,
                                 ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_ulong),
                                 ctypes.POINTER(ctypes.POINTER(ctypes.c_ulong)),
                                 ctypes.POINTER(ctypes.c_uint)]
        x.XFetchName.argtypes = [ctypes.c_void_p, ctypes.c_ulong,
                                 ctypes.POINTER(ctypes.c_char_p)]
        x.XTranslateCoordinates.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong,
                                            ctypes.c_int, ctypes.c_int,
                                            ctypes.POINTER(ctypes.c_int),
                                            ctypes.POINTER(ctypes.c_int),
                                            ctypes.POINTER(ctypes.c_ulong)]
        x.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        x.XSetErrorHandler.argtypes = [_ERROR_HANDLER]
        x.XSetErrorHandler(_ignore_errors)
        self._display = x.XOpenDisplay(name.encode() if name else None)
        if not self._display:
            raise RuntimeError("cannot open the X display")
        self._root = x.XDefaultRootWindow(self._display)

    def _children(self, window):
        root = ctypes.c_ulong()
        parent = ctypes.c_ulong()
        children = ctypes.POINTER(ctypes.c_ulong)()
        count = ctypes.c_uint()
        if not self._x.XQueryTree(self._display, window, ctypes.byref(root), ctypes.byref(parent),
                                  ctypes.byref(children), ctypes.byref(count)):
            return []
        found = [children[i] for i in range(count.value)]
        if children:
            self._x.XFree(children)
        return found

    def find_window(self, title):
        """The first window whose title is `title`, or None."""
        pending = [self._root]
        while pending:
            window = pending.pop()
            name = ctypes.c_char_p()
            if self._x.XFetchName(self._display, window, ctypes.byref(name)) and name.value:
                matched = name.value.decode("latin-1") == title
                self._x.XFree(name)
                if matched:
                    return window
            pending.extend(self._children(window))
        return None

    def origin(self, window):
        """Where the window's top-left pixel lies on the screen; None once it is gone."""
        x = ctypes.c_int()
        y = ctypes.c_int()
        child = ctypes.c_ulong()
        if not self._x.XTranslateCoordinates(self._display, window, self._root, 0, 0,
                                             ctypes.byref(x), ctypes.byref(y),
                                             ctypes.byref(child)):
            return None
        return x.value, y.value

    def pixels(self, x, y, width, height):
        """The screen's pixels in a rectangle, row by row, as 0xRRGGBB; None if unreadable."""
        self._x.XSync(self._display, 0)
        image = self._x.XGetImage(self._display, self._root, x, y, width, height, _ALL_PLANES,
                                  _ZPIXMAP)
        if not image:
            return None
        img = image.contents
        if img.bits_per_pixel != 32:
            self._x.XFree(image)
            raise RuntimeError("only 24-bit screens in 32-bit pixels are read")
        row_bytes = img.bytes_per_line
        raw = ctypes.string_at(img.data, row_bytes * height)
        values = []
        for row in range(height):
            start = row * row_bytes
            for column in range(width):
                b, g, r = raw[start + column * 4: start + column * 4 + 3]
                values.append((r << 16) | (g << 8) | b)
        self._x.XFree(img.data)
        self._x.XFree(image)
        return values
