# Runs once while the module initialises, with the module's namespace as globals.
# It wraps the pieces() method of every composite class so that the i-th piece keeps the
# i-th stable shape id of its object across calls.

_korvel_stabilize_pieces_ref = _korvel_stabilize_pieces


def _korvel_wrap_stable_pieces(cls):
    original = cls.pieces
    if getattr(original, "__korvel_stable_piece_wrapper__", False):
        return

    def pieces(self, *args, _korvel_original=original, _korvel_stabilize=_korvel_stabilize_pieces_ref, **kwargs):
        return _korvel_stabilize(self, _korvel_original(self, *args, **kwargs))

    pieces.__name__ = "pieces"
    pieces.__qualname__ = cls.__name__ + ".pieces"
    pieces.__doc__ = getattr(original, "__doc__", None)
    pieces.__korvel_stable_piece_wrapper__ = True
    cls.pieces = pieces


# Composite classes, in wrapping order, as far as this module defines them.
for _korvel_cls in [globals()[_korvel_name] for _korvel_name in (
    "Arrow", "Brace", "DoubleArrow", "BraceLabel", "CurvedArrow", "CurvedDoubleArrow", "CurvedLine",
    "NumberPlane", "Axes", "NumberLine", "TickMarks", "AngleMarker", "ComplexPlane", "Matrix", "DecimalNumber",
    "ParametricFunction", "Integer", "Fraction", "Arc", "Cross", "Checkmark", "RightAngle", "PolarPlane",
    "Ellipse", "Annulus", "Sector", "RegularPolygon", "Star", "BackgroundRectangle", "SurroundingRectangle",
    "Underline", "Grid", "BarChart", "LineChart", "Flash", "CoordinateScene", "StateSlider",
) if _korvel_name in globals()]:
    _korvel_wrap_stable_pieces(_korvel_cls)
_korvel_cls = None

del _korvel_cls
del _korvel_wrap_stable_pieces
del _korvel_stabilize_pieces_ref
try:
    del _korvel_stabilize_pieces
except NameError:
    pass
try:
    if "__all__" in globals():
        __all__ = [name for name in __all__ if name != "_korvel_stabilize_pieces"]
except NameError:
    pass
