import importlib.machinery
import inspect
import types

import pytest

import korvel

SIGNATURES = {
    "Color": "(r, g, b, a)",
    "Circle": "(x, y, radius, color)",
    "Rectangle": "(cx, cy, width, height, color)",
    "Square": "(cx=0.0, cy=0.0, side_length=0.4, color=None)",
    "Mandelbrot": "(cx, cy, zoom, max_iter, color_a, color_b, alpha)",
    "Julia": "(c_re, c_im, zoom, max_iter, color_a, color_b, alpha)",
    "ThreeDCamera": "(yaw=0.7, pitch=0.6, distance=3.0, focal_length=1.6, scale=1.0)",
    "SphereSurface": "(radius, color, u_steps=12, v_steps=8, thickness=0.01)",
    "TorusSurface": "(major_radius, minor_radius, color, major_segments=20, minor_segments=12, thickness=0.008)",
    "camera_preset": "(name)",
    "Line": "(x1, y1, x2, y2, thickness, color)",
    "Text": "(cx, cy, size, color, content, origin='center')",
    "Tex": "(cx, cy, size, color, content, align='center', font_size=1.0, allow_stub=False, origin='center')",
    "Svg": "(cx, cy, size, color, content, align='center', origin='center')",
    "Polygon": "(points, color)",
    "Dot": "(cx, cy, color=None, radius=0.04)",
    "StrokedPath": "(points, color, thickness)",
    "Axes": "(x_range, y_range, width=1.6, height=0.9, color=None, thickness=0.005, label_size=0.05)",
    "NumberPlane": "(x_min, x_max, y_min, y_max, x_step=0.2, y_step=0.2, grid_color=None, axis_color=None, "
                   "thickness=0.004, axis_thickness=0.01)",
    "ParametricFunction": "(fn_, t_range, color, samples=60, thickness=0.01)",
    "DecimalNumber": "(value, cx, cy, size, color, num_decimals=2)",
    "Integer": "(value, cx, cy, size, color)",
    "PolarPlane": "(cx, cy, max_radius, radial_step=0.25, angular_divisions=8, grid_color=None, axis_color=None, "
                  "thickness=0.004, axis_thickness=0.01, ring_segments=32)",
    "Fraction": "(numerator, denominator, cx, cy, size, color, thickness=0.008)",
    "Grid": "(rows, cols, width=1.6, height=0.9, color=None, thickness=0.005)",
    "Arrow": "(start, end, color, tip_size=0.1, thickness=0.02)",
    "DoubleArrow": "(start, end, color, tip_size=0.1, thickness=0.02)",
    "Brace": "(start, end, color, depth=0.15, thickness=0.02)",
    "BraceLabel": "(start, end, content, color, depth=0.15, thickness=0.02, label_offset=0.08, label_size=0.08)",
    "CurvedLine": "(start, end, color, arc_offset=0.2, thickness=0.02, segments=16)",
    "CurvedArrow": "(start, end, color, arc_offset=0.2, tip_size=0.1, thickness=0.02, segments=16)",
    "CurvedDoubleArrow": "(start, end, color, arc_offset=0.2, tip_size=0.1, thickness=0.02, segments=16)",
    "Arc": "(cx, cy, radius, start_angle, end_angle, color, thickness=0.01, segments=32)",
    "Sector": "(cx, cy, radius, start_angle, end_angle, color, segments=32)",
    "Annulus": "(cx, cy, outer_radius, inner_radius, color, start_angle=0.0, end_angle=..., segments=32)",
    "Ellipse": "(cx, cy, rx, ry, color, segments=64)",
    "RegularPolygon": "(n, cx, cy, radius, color, rotation=0.0)",
    "Star": "(n_points, cx, cy, outer_radius, inner_radius, color, rotation=0.0)",
    "VGroup": "(*args)",
    "Underline": "(target, buff=0.03, color=None, thickness=0.006, stretch_factor=1.1)",
    "SurroundingRectangle": "(target, buff=0.05, color=None, thickness=0.006)",
    "BackgroundRectangle": "(target, buff=0.0, color=None, fill_opacity=0.75)",
    "Checkmark": "(cx, cy, size, color, thickness=0.025)",
    "Cross": "(cx, cy, size, color, thickness=0.02)",
    "RightAngle": "(cx, cy, size, color, thickness=0.015, origin='center')",
    "AngleMarker": "(cx, cy, radius, start_angle, end_angle, color=None, thickness=0.006, segments=32, label=None, "
                   "label_size=0.05, label_color=None, label_offset=0.06)",
    "Flash": "(cx, cy, color=None, n_lines=8, inner_radius=0.035, outer_radius=0.12, thickness=0.006)",
    "TickMarks": "(x1, y1, x2, y2, count, tick_size=0.04, color=None, thickness=0.008)",
    "ValueTracker": "(value)",
    "AnimateValue": "(tracker, to_value)",
    "AnimateCamera": "(to)",
    "CompositeScene": "()",
    "CoordinateScene": "(center_x=0.0, center_y=0.0, zoom=1.0, cx=0.0, cy=0.0, width=1.8, height=1.2, x_step=1.0, "
                       "y_step=1.0, grid_color=None, axis_color=None, label_color=None, thickness=0.003, "
                       "axis_thickness=0.008, label_size=0.045, show_labels=True)",
    "StateValue": "(value)",
    "DynamicCircle": "(x, y, radius, color)",
    "FadeIn": "(target)",
    "FadeOut": "(target)",
    "ShowCreation": "(target)",
    "Transform": "(from_, to)",
    "Conway": "(width, height, seed='glider', random_seed=0)",
    "NumberLine": "(cx, cy, x_min, x_max, length=1.6, step=1.0, color=None, thickness=0.008, tick_size=0.04, "
                  "include_labels=False, label_size=0.04, label_color=None)",
    "ComplexPlane": "(x_min, x_max, y_min, y_max, x_step=0.5, y_step=0.5, grid_color=None, axis_color=None, "
                    "thickness=0.004, axis_thickness=0.012, label_size=0.06, label_color=None)",
    "Matrix": "(rows, cols, entries, cx=0.0, cy=0.0, cell_w=0.18, cell_h=0.14, text_size=0.07, color=None, "
              "bracket_color=None, bracket_thickness=0.012, bracket_pad=0.04, bracket_lip=0.04)",
    "Scene": "(width, height, fps, background, coord_mode=None)",
    "render_silence_to": "(path)",
}

SCENE_METHODS = {
    "set_camera": "(self, camera)",
    "set_camera_preset": "(self, name)",
    "add_dynamic": "(self, factory)",
    "add_dynamic_lambda": "(self, factory)",
    "add_dynamic_expr": "(self, expr)",
    "add_updater": "(self, callback)",
    "play": "(self, animation, run_time=1.0, rate_func='linear', lag_ratio=0.0)",
    "add_layer": "(self, items)",
    "add_composite": "(self, composite)",
    "bind_state_value": "(self, name, source)",
    "add_state": "(self, name, expr)",
    "state_value": "(self, name)",
    "wait": "(self, duration)",
    "render": "(self, path)",
    "save_frame": "(self, path, t=None)",
}


def test_version_and_entry_point():
    assert korvel.__version__ == "1.0.0"
    assert korvel.__spec__.origin.endswith(tuple(importlib.machinery.EXTENSION_SUFFIXES))


def test_names_are_exported_in_order_without_the_stabilizer():
    order = ["__version__", "Color", "Circle", "Rectangle", "Square", "Mandelbrot", "Julia",
             "ThreeDCamera", "SphereSurface", "TorusSurface", "camera_preset",
             "Line", "Text", "Tex", "Svg", "Polygon", "Dot", "StrokedPath", "Axes", "Arrow", "Brace", "DoubleArrow",
             "BraceLabel", "CurvedArrow", "CurvedDoubleArrow", "NumberPlane", "ParametricFunction", "CurvedLine",
             "DecimalNumber", "Integer", "Arc", "Cross", "Checkmark", "RightAngle", "PolarPlane",
             "Ellipse", "Annulus", "Sector", "RegularPolygon", "Star", "Fraction", "VGroup", "BackgroundRectangle",
             "SurroundingRectangle", "Underline", "Grid",
             "ValueTracker", "AnimateValue", "AnimateCamera", "CompositeScene", "CoordinateScene",
             "StateExpr", "StateValue", "DynamicCircle",
             "FadeIn", "FadeOut", "ShowCreation", "Transform", "Conway", "NumberLine", "TickMarks", "AngleMarker",
             "ComplexPlane", "Matrix", "Flash",
             "Write", "Create", "ReplacementTransform", "IntegerMatrix", "Sphere", "Torus"]
    exported = [name for name in korvel.__all__ if name in order]
    assert exported == order
    assert korvel.__all__[-2:] == ["Scene", "render_silence_to"]
    assert "_korvel_stabilize_pieces" not in korvel.__all__
    assert not hasattr(korvel, "_korvel_stabilize_pieces")
    for name in korvel.__all__:
        assert hasattr(korvel, name)


@pytest.mark.parametrize("name,signature", SIGNATURES.items())
def test_signatures(name, signature):
    assert str(inspect.signature(getattr(korvel, name))) == signature


def test_svg_from_file_signature():
    assert str(inspect.signature(korvel.Svg.from_file)) == "(path, cx, cy, size, color, align='center', origin='center')"


@pytest.mark.parametrize("name,signature", SCENE_METHODS.items())
def test_scene_method_signatures(name, signature):
    assert str(inspect.signature(getattr(korvel.Scene, name))) == signature


@pytest.mark.parametrize("name", ["Color", "Circle", "Rectangle", "Mandelbrot", "Julia", "Line", "Text", "Tex", "Svg",
                                  "Polygon", "Dot", "StrokedPath", "CompositeScene", "Conway", "Scene",
                                  "ThreeDCamera", "SphereSurface", "TorusSurface", "ValueTracker", "AnimateValue",
                                  "AnimateCamera", "StateExpr", "StateValue", "DynamicCircle",
                                  "FadeIn", "FadeOut", "ShowCreation", "Transform"])
def test_classes_are_final(name):
    with pytest.raises(TypeError):
        type("Sub", (getattr(korvel, name),), {})


def test_every_public_callable_has_a_text_signature():
    for name in korvel.__all__:
        obj = getattr(korvel, name)
        if isinstance(obj, type):
            for attr in vars(obj):
                member = getattr(obj, attr)
                if callable(member) and not attr.startswith("_"):
                    if isinstance(member, types.FunctionType):  # written in Python: its own signature
                        assert inspect.signature(member).parameters, f"{name}.{attr}"
                    else:
                        assert member.__text_signature__, f"{name}.{attr}"
        elif callable(obj):
            assert obj.__text_signature__, name


def test_init_entry_uses_multi_phase_initialisation():
    import ctypes

    lib = ctypes.PyDLL(korvel.__file__)
    init = lib.PyInit_korvel
    init.restype = ctypes.c_void_p
    result = init()  # a module definition, not a module: no reference is returned
    moduledef_type = ctypes.addressof(ctypes.c_char.in_dll(ctypes.pythonapi, "PyModuleDef_Type"))
    assert ctypes.c_void_p.from_address(result + ctypes.sizeof(ctypes.c_ssize_t)).value == moduledef_type


def test_type_stubs_ship_and_cover_every_exported_name():
    import ast
    import os

    stub = os.path.join(os.path.dirname(korvel.__file__), "korvel.pyi")
    tree = ast.parse(open(stub, encoding="utf-8").read())
    declared = set()
    for node in tree.body:
        if isinstance(node, (ast.ClassDef, ast.FunctionDef)):
            declared.add(node.name)
        elif isinstance(node, (ast.Assign, ast.AnnAssign)):
            targets = node.targets if isinstance(node, ast.Assign) else [node.target]
            declared.update(t.id for t in targets if isinstance(t, ast.Name))
    assert set(korvel.__all__) <= declared
