"""The type stubs against the runtime module: same names, same signatures, same docstrings."""

import ast
import importlib.util
import inspect
import keyword
import os
import re
import types

import pytest

import korvel

ROOT = os.path.join(os.path.dirname(__file__), "..", "..")
_refresh_location = importlib.util.spec_from_file_location("refresh_stub_docs",
                                                           os.path.join(ROOT, "scripts", "refresh_stub_docs.py"))
refresh = importlib.util.module_from_spec(_refresh_location)
_refresh_location.loader.exec_module(refresh)

STUB_SOURCE = open(refresh.STUB, encoding="utf-8").read()
STUB = refresh.Stub(STUB_SOURCE)
PUBLIC = refresh.public_classes_and_functions(korvel)
CLASSES = {name: obj for name, obj in PUBLIC.items() if isinstance(obj, type)}
FUNCTIONS = {name: obj for name, obj in PUBLIC.items() if not isinstance(obj, type)}
STALE = "the stub's docstrings are stale: run `python scripts/refresh_stub_docs.py` with this build installed"


def _default_text(default):
    """A runtime default as source text; a default that shows as `...` reads as the Ellipsis literal."""
    if default is inspect.Parameter.empty:
        return None
    return "..." if default is Ellipsis else repr(default)


def runtime_parameters(callable_):
    # The stable-piece wrapper only forwards to the method it replaced: that one's signature is the public one.
    if getattr(callable_, "__korvel_stable_piece_wrapper__", False):
        callable_ = inspect.signature(callable_).parameters["_korvel_original"].default
    try:
        signature = inspect.signature(callable_)
    except ValueError:
        # A parameter named after a Python keyword (StateExpr.lerp's `from`) has no inspect.Signature; the stub
        # spells it with a trailing underscore.
        text = re.sub(r"\b[a-z]+\b", lambda m: m[0] + "_" if keyword.iskeyword(m[0]) else m[0],
                      callable_.__text_signature__)
        return stub_parameters(ast.parse(f"def _{text}: ...").body[0])
    return [(p.name, p.kind, _default_text(p.default)) for p in signature.parameters.values()]


def stub_parameters(node, drop_first=False):
    args = node.args
    positional = args.posonlyargs + args.args
    defaults = [None] * (len(positional) - len(args.defaults)) + [ast.unparse(d) for d in args.defaults]
    kind = inspect.Parameter
    params = [(a.arg, kind.POSITIONAL_ONLY if a in args.posonlyargs else kind.POSITIONAL_OR_KEYWORD, d)
              for a, d in zip(positional, defaults)]
    if args.vararg:
        params.append((args.vararg.arg, kind.VAR_POSITIONAL, None))
    params += [(a.arg, kind.KEYWORD_ONLY, None if d is None else ast.unparse(d))
               for a, d in zip(args.kwonlyargs, args.kw_defaults)]
    if args.kwarg:
        params.append((args.kwarg.arg, kind.VAR_KEYWORD, None))
    return params[1:] if drop_first else params


def _is_property(node):
    return isinstance(node, ast.AnnAssign) or any(
        isinstance(d, ast.Name) and d.id == "property" for d in node.decorator_list)


def test_the_stub_declares_every_public_class_and_function():
    assert sorted(set(PUBLIC) - set(STUB.classes) - set(STUB.functions)) == []


@pytest.mark.parametrize("name", sorted(CLASSES))
def test_class_members_match_the_runtime_name_by_name(name):
    cls = CLASSES[name]
    runtime = refresh.runtime_members(cls)
    declared = STUB.all_members(name)
    assert sorted(set(runtime) - declared) == [], "declared at runtime, missing from the stub"
    assert sorted(m for m in declared if not hasattr(cls, m)) == [], "declared in the stub, missing at runtime"
    for member, raw in runtime.items():
        _, node = STUB.lookup(name, member)
        if isinstance(raw, property):
            assert _is_property(node), f"{name}.{member} is a property at runtime"
            continue
        if not callable(raw):  # a class constant
            assert isinstance(node, ast.AnnAssign), f"{name}.{member} is a class attribute at runtime"
            continue
        assert isinstance(node, ast.FunctionDef), f"{name}.{member} is callable at runtime"
        is_static = isinstance(raw, staticmethod)
        assert any(isinstance(d, ast.Name) and d.id == "staticmethod" for d in node.decorator_list) == is_static, \
            f"{name}.{member}: staticmethod in one and not the other"
        assert stub_parameters(node) == runtime_parameters(getattr(cls, member)), f"{name}.{member}"
    if "__init__" in runtime:
        _, init = STUB.lookup(name, "__init__")
        assert stub_parameters(init, drop_first=True) == runtime_parameters(cls), f"{name}()"


@pytest.mark.parametrize("name", sorted(FUNCTIONS))
def test_function_signatures_match_the_runtime(name):
    assert stub_parameters(STUB.functions[name]) == runtime_parameters(FUNCTIONS[name])


def test_aliases_name_the_same_class_in_the_stub():
    aliases = {node.targets[0].id: node.value.id for node in STUB.tree.body
               if isinstance(node, ast.Assign) and isinstance(node.value, ast.Name)
               and len(node.targets) == 1 and isinstance(node.targets[0], ast.Name)}
    for name in korvel.__all__:
        obj = getattr(korvel, name)
        if callable(obj) and obj.__name__ != name:
            assert aliases.get(name) == obj.__name__, name


def _declared_docs():
    """(label, stub docstring, runtime docstring) for every declaration the stub gives a public name."""
    yield "module", refresh.clean_doc(ast.get_docstring(STUB.tree, clean=False)), refresh.clean_doc(korvel.__doc__)
    for name, obj in FUNCTIONS.items():
        yield name, refresh.stub_doc(STUB, None, STUB.functions[name]), refresh.clean_doc(obj.__doc__)
    for name, cls in CLASSES.items():
        yield name, refresh.stub_doc(STUB, None, STUB.classes[name]), refresh.clean_doc(cls.__doc__)
        for member in sorted(STUB.all_members(name)):
            if hasattr(cls, member):
                owner, node = STUB.lookup(name, member)
                yield f"{name}.{member}", refresh.stub_doc(STUB, owner, node), refresh.runtime_doc(cls, member)


def test_every_stub_docstring_equals_the_runtime_docstring():
    stale = [label for label, in_stub, at_runtime in _declared_docs() if in_stub != at_runtime]
    assert stale == [], STALE


def _public_docs():
    for name, obj in PUBLIC.items():
        yield name, refresh.clean_doc(obj.__doc__)
        if isinstance(obj, type):
            for member, raw in refresh.runtime_members(obj).items():
                if callable(raw) or isinstance(raw, property):  # a class constant carries its type's docstring
                    yield f"{name}.{member}", refresh.runtime_doc(obj, member)


def test_every_public_name_has_a_docstring_that_says_more_than_its_signature():
    undocumented = [label for label, doc in _public_docs() if not doc]
    assert undocumented == [], "no docstring: " + ", ".join(undocumented)
    for label, doc in _public_docs():
        first = doc.splitlines()[0]
        short_name = label.rsplit(".", 1)[-1]
        assert not first.startswith(short_name + "("), f"{label}: {first!r}"


@pytest.mark.parametrize("case", [
    "plain one line",
    'ends with a "quote"',
    'holds """ three quotes and a \\ backslash',
    "first line\n\nthen a paragraph\n  indented by two\n\nand another",
])
def test_refreshed_docstrings_read_back_exactly(case):
    source = f"def f() -> None: ...\n\nclass C:\n    x: int\n    def m(\n        self,\n    ) -> None: ...\n"
    stub = refresh.Stub(source)
    edits = refresh.Edits(source)
    refresh.set_body_doc(edits, stub.functions["f"], case)
    refresh.set_body_doc(edits, stub.classes["C"], case)
    members = refresh.Stub.member_nodes(stub.classes["C"])
    refresh.set_attribute_doc(edits, stub.classes["C"].body, members["x"], case)
    refresh.set_body_doc(edits, members["m"], case)
    again = refresh.Stub(edits.apply())
    cls = again.classes["C"]
    members = refresh.Stub.member_nodes(cls)
    assert [refresh.stub_doc(again, None, again.functions["f"]), refresh.stub_doc(again, None, cls),
            refresh.stub_doc(again, "C", members["x"]), refresh.stub_doc(again, "C", members["m"])] == \
        [refresh.clean_doc(case)] * 4


def test_a_comment_after_a_one_line_body_stays_on_its_header_line():
    source = "class C:\n    def __eq__(self, other: int) -> bool: ...  # type: ignore[override]\n"
    stub = refresh.Stub(source)
    edits = refresh.Edits(source)
    refresh.set_body_doc(edits, refresh.Stub.member_nodes(stub.classes["C"])["__eq__"], "Equal.")
    assert edits.apply().splitlines()[1:] == [
        "    def __eq__(self, other: int) -> bool:  # type: ignore[override]",
        '        """Equal."""',
    ]


def _module(**names):
    module = types.ModuleType("fake", "A fake module.")
    module.__all__ = list(names)
    for name, value in names.items():
        setattr(module, name, value)
    return module


def test_a_base_member_whose_docstrings_differ_by_class_is_copied_into_each_class():
    size = property(lambda self: 0.0, doc="The size.")
    arrow = type("Arrow", (), {"__doc__": "An arrow.", "size": size, "pieces": lambda self: None})
    brace = type("Brace", (), {"__doc__": "A brace.", "size": size, "pieces": lambda self: None})
    arrow.pieces.__doc__, brace.pieces.__doc__ = "The arrow's pieces.", "The brace's pieces."
    source = ("class _Base:\n    size: float\n    def pieces(self) -> list: ...\n\n"
              "class Arrow(_Base): ...\nclass Brace(_Base): ...\n")
    module = _module(Arrow=arrow, Brace=brace)
    result = refresh.refreshed(source, module)
    stub = refresh.Stub(result)
    assert refresh.stub_doc(stub, None, stub.tree) == "A fake module."
    for name, cls in (("Arrow", arrow), ("Brace", brace)):
        assert refresh.stub_doc(stub, None, stub.classes[name]) == cls.__doc__
        assert stub.lookup(name, "pieces")[0] == name
        assert refresh.stub_doc(stub, name, stub.lookup(name, "pieces")[1]) == cls.pieces.__doc__
        assert stub.lookup(name, "size")[0] == "_Base"
    assert refresh.stub_doc(stub, "_Base", stub.lookup("Arrow", "size")[1]) == "The size."
    assert "pieces" not in refresh.Stub.member_nodes(stub.classes["_Base"])
    assert refresh.refreshed(result, module) == result
