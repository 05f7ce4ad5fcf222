"""Refreshes the docstrings of the type stubs from the installed korvel module.

    python scripts/refresh_stub_docs.py [path/to/korvel.pyi]

Run it (with the Python that has the freshly built korvel installed) after changing any docstring
in the binding layer or the prelude. It rewrites every docstring in the stub (default
src/python/korvel.pyi) to the runtime `__doc__` of the name it declares, without the text-signature
lines: the module, each public class, its members and properties (a string literal right after an
attribute is that attribute's docstring) and each module-level function. Docstrings are added where
missing and removed where the runtime has none. A member that the stub declares once in a private
base class but whose runtime docstrings differ between the public classes inheriting it is copied
into each of those classes. Signatures, annotations and everything else are left as written.
tests/python/test_stub.py checks that the stub matches the runtime, using the functions below.
"""

from __future__ import annotations

import ast
import inspect
import os
import re
import sys
import types

STUB = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "src", "python", "korvel.pyi")

_TEXT_SIGNATURE = re.compile(r"\A[A-Za-z_][A-Za-z_0-9]*\(.*\)\n--\n\n", re.DOTALL)


def clean_doc(doc: str | None) -> str | None:
    """A docstring as help() shows it: text signature lines dropped, indentation cleaned; None if empty."""
    if not isinstance(doc, str):
        return None
    doc = inspect.cleandoc(_TEXT_SIGNATURE.sub("", doc, count=1))
    return doc or None


def public_classes_and_functions(module) -> dict[str, object]:
    """The names of `__all__` that name a class or a function under their own name (no aliases)."""
    found = {}
    for name in module.__all__:
        obj = getattr(module, name)
        if callable(obj) and getattr(obj, "__name__", name) == name:
            found[name] = obj
    return found


def runtime_members(cls: type) -> dict[str, object]:
    """The members of a class the stub must declare: its public attributes and its own `__init__`."""
    members = {}
    for name, raw in vars(cls).items():
        if name == "__init__":
            if isinstance(raw, types.WrapperDescriptorType):  # no constructor of its own
                continue
        elif name.startswith("_"):
            continue
        members[name] = raw
    return members


def runtime_doc(cls: type, name: str) -> str | None:
    raw = vars(cls).get(name, None)
    if isinstance(raw, property):
        return clean_doc(raw.__doc__)
    member = getattr(cls, name)
    if not callable(member):  # a class constant such as Color.RED: its type's docstring
        return None
    return clean_doc(member.__doc__)


class Stub:
    """The parsed stub: its classes by name and a lookup of class members through the stub's bases."""

    def __init__(self, source: str):
        self.source = source
        self.tree = ast.parse(source)
        self.classes = {node.name: node for node in self.tree.body if isinstance(node, ast.ClassDef)}
        self.functions = {node.name: node for node in self.tree.body if isinstance(node, ast.FunctionDef)}

    @staticmethod
    def member_nodes(cls_node: ast.ClassDef) -> dict[str, ast.stmt]:
        """Members declared in the class body: functions (the last one of a name wins, as at runtime) and
        annotated attributes."""
        nodes = {}
        for node in cls_node.body:
            if isinstance(node, ast.FunctionDef):
                nodes[node.name] = node
            elif isinstance(node, ast.AnnAssign) and isinstance(node.target, ast.Name):
                nodes.setdefault(node.target.id, node)
        return nodes

    def lookup(self, class_name: str, member: str) -> tuple[str, ast.stmt] | None:
        """(owning class, node) of a member, searching the class, then its stub bases depth first."""
        cls_node = self.classes.get(class_name)
        if cls_node is None:
            return None
        node = self.member_nodes(cls_node).get(member)
        if node is not None:
            return class_name, node
        for base in cls_node.bases:
            if isinstance(base, ast.Name):
                found = self.lookup(base.id, member)
                if found is not None:
                    return found
        return None

    def all_members(self, class_name: str) -> set[str]:
        """Every member name a class declares or inherits from stub classes."""
        cls_node = self.classes[class_name]
        names = set(self.member_nodes(cls_node))
        for base in cls_node.bases:
            if isinstance(base, ast.Name) and base.id in self.classes:
                names |= self.all_members(base.id)
        return names


def attribute_doc_node(body: list[ast.stmt], node: ast.AnnAssign) -> ast.Expr | None:
    index = body.index(node)
    if index + 1 < len(body):
        following = body[index + 1]
        if isinstance(following, ast.Expr) and isinstance(following.value, ast.Constant) \
                and isinstance(following.value.value, str):
            return following
    return None


def stub_doc(stub: Stub, owner: str | None, node: ast.stmt) -> str | None:
    """The docstring the stub gives a declaration (an attribute's is the string literal after it)."""
    if isinstance(node, ast.AnnAssign):
        doc_node = attribute_doc_node(stub.classes[owner].body, node)
        return clean_doc(doc_node.value.value) if doc_node else None
    return clean_doc(ast.get_docstring(node, clean=False))


def wanted_docs(stub: Stub, module) -> tuple[dict[tuple[str | None, str | None], str | None], dict[str, set[str]]]:
    """The docstring each stub declaration should carry, keyed by (class or None, member or None), and the
    members of private stub bases to copy into public classes because their docstrings differ."""
    wanted: dict[tuple[str | None, str | None], str | None] = {(None, None): clean_doc(module.__doc__)}
    shared: dict[tuple[str, str], dict[str, str | None]] = {}
    for name, obj in public_classes_and_functions(module).items():
        if not isinstance(obj, type):
            wanted[(None, name)] = clean_doc(obj.__doc__)
            continue
        if name not in stub.classes:
            continue
        wanted[(name, None)] = clean_doc(obj.__doc__)
        for member in stub.all_members(name):
            if not hasattr(obj, member):
                continue
            owner, _ = stub.lookup(name, member)
            doc = runtime_doc(obj, member)
            if owner == name:
                wanted[(name, member)] = doc
            else:
                shared.setdefault((owner, member), {})[name] = doc
    to_copy: dict[str, set[str]] = {}
    for (owner, member), docs in shared.items():
        if len(set(docs.values())) == 1:
            wanted[(owner, member)] = next(iter(docs.values()))
        else:
            for cls_name in docs:
                to_copy.setdefault(cls_name, set()).add(member)
    return wanted, to_copy


def doc_literal(doc: str, indent: str) -> str:
    """A triple-quoted literal whose cleaned value is `doc`, its continuation lines indented."""
    text = doc.replace("\\", "\\\\").replace('"""', '\\"\\"\\"')
    if text.endswith('"'):
        text = text[:-1] + '\\"'
    lines = text.split("\n")
    if len(lines) == 1:
        return f'"""{text}"""'
    body = "\n".join(indent + line if line else "" for line in lines[1:])
    return f'"""{lines[0]}\n{body}\n{indent}"""'


class Edits:
    """Text replacements at ast positions (1-based lines, 0-based UTF-8 byte columns), applied last first."""

    def __init__(self, source: str):
        self.lines = source.encode("utf-8").splitlines(keepends=True)
        self.edits = []

    def offset(self, line: int, col: int) -> int:
        return sum(len(text) for text in self.lines[: line - 1]) + col

    def replace(self, start: tuple[int, int], end: tuple[int, int], text: str) -> None:
        self.edits.append((self.offset(*start), self.offset(*end), text.encode("utf-8")))

    def line_end_before(self, line: int, col: int) -> tuple[int, int]:
        """The position after the last non-blank character before (line, col) on that line."""
        return line, len(self.lines[line - 1][:col].rstrip())

    def apply(self) -> str:
        data = b"".join(self.lines)
        for start, end, text in sorted(self.edits, reverse=True):
            data = data[:start] + text + data[end:]
        return data.decode("utf-8")


def set_body_doc(edits: Edits, node: ast.stmt, doc: str | None) -> None:
    """Gives a def or class its docstring, turning a one-line `...` body into a block if needed."""
    body = node.body
    first = body[0]
    indent = " " * (node.col_offset + 4)
    if isinstance(first, ast.Expr) and isinstance(first.value, ast.Constant) and isinstance(first.value.value, str):
        if doc is None:
            text = "..." if len(body) == 1 else ""
        else:
            text = doc_literal(doc, indent)
        edits.replace((first.lineno, first.col_offset), (first.end_lineno, first.end_col_offset), text)
        return
    if doc is None:
        return
    literal = doc_literal(doc, indent)
    is_ellipsis = isinstance(first, ast.Expr) and isinstance(first.value, ast.Constant) and first.value.value is ...
    if is_ellipsis and len(body) == 1:
        line = edits.lines[first.lineno - 1]
        if line[:first.col_offset].strip():  # `...` after the colon
            # A trailing comment (such as a type: ignore) stays on the header line.
            comment = line[first.end_col_offset:].decode("utf-8").strip()
            start = edits.line_end_before(first.lineno, first.col_offset)
            end = (first.end_lineno, len(line.rstrip(b"\r\n")))
            edits.replace(start, end, ("  " + comment if comment else "") + "\n" + indent + literal)
        else:
            edits.replace((first.lineno, first.col_offset), (first.end_lineno, first.end_col_offset), literal)
        return
    anchor = first.decorator_list[0] if getattr(first, "decorator_list", None) else first
    edits.replace((anchor.lineno, 0), (anchor.lineno, 0), indent + literal + "\n")


def set_attribute_doc(edits: Edits, body: list[ast.stmt], node: ast.AnnAssign, doc: str | None) -> None:
    doc_node = attribute_doc_node(body, node)
    indent = " " * node.col_offset
    if doc_node is not None:
        if doc is None:  # drop the literal and its line
            edits.replace((doc_node.lineno, 0), (doc_node.end_lineno + 1, 0), "")
        else:
            edits.replace((doc_node.lineno, doc_node.col_offset), (doc_node.end_lineno, doc_node.end_col_offset),
                          doc_literal(doc, indent))
    elif doc is not None:
        edits.replace((node.end_lineno, node.end_col_offset), (node.end_lineno, node.end_col_offset),
                      "\n" + indent + doc_literal(doc, indent))


def _first_line(node: ast.stmt) -> int:
    return node.decorator_list[0].lineno if getattr(node, "decorator_list", None) else node.lineno


def _copy_members_down(stub: Stub, to_copy: dict[str, set[str]]) -> str:
    """The stub source with the given inherited members written into each public class's own body, and
    taken out of the private base when no class inherits them from there any more."""
    edits = Edits(stub.source)
    source_lines = stub.source.splitlines(keepends=True)
    copied: dict[tuple[str, str], ast.stmt] = {}
    for cls_name, members in to_copy.items():
        cls_node = stub.classes[cls_name]
        indent = " " * (cls_node.col_offset + 4)
        blocks = []
        for member in sorted(members, key=lambda m: (m != "__init__", m)):
            owner, node = stub.lookup(cls_name, member)
            copied[(owner, member)] = node
            first = _first_line(node)
            block = source_lines[first - 1: node.end_lineno]
            shift = node.col_offset - len(indent)
            blocks.append("".join(line[shift:] if shift > 0 else " " * -shift + line for line in block))
        text = "".join(blocks)
        body = cls_node.body
        only = body[0]
        if len(body) == 1 and isinstance(only, ast.Expr) and isinstance(only.value, ast.Constant) \
                and only.value.value is ... and only.lineno == cls_node.lineno:
            start = edits.line_end_before(only.lineno, only.col_offset)
            next_line = edits.lines[only.end_lineno] if only.end_lineno < len(edits.lines) else b""
            spacing = "\n" if next_line.strip() else ""
            edits.replace(start, (only.end_lineno, only.end_col_offset), "\n" + text.rstrip("\n") + spacing)
        else:
            anchor = body[-1]
            edits.replace((anchor.end_lineno + 1, 0), (anchor.end_lineno + 1, 0), text)
    for (owner, member), node in copied.items():
        still_inherited = any(
            stub.lookup(cls_name, member) == (owner, node) and member not in to_copy.get(cls_name, ())
            for cls_name in stub.classes if not cls_name.startswith("_"))
        if not still_inherited and len(stub.classes[owner].body) > 1:
            edits.replace((_first_line(node), 0), (node.end_lineno + 1, 0), "")
    return edits.apply()


def refreshed(source: str, module) -> str:
    """The stub source with every docstring taken from the module."""
    stub = Stub(source)
    wanted, to_copy = wanted_docs(stub, module)
    if to_copy:
        stub = Stub(_copy_members_down(stub, to_copy))
        wanted, to_copy = wanted_docs(stub, module)
        assert not to_copy, to_copy
    edits = Edits(stub.source)
    tree = stub.tree
    module_doc = wanted[(None, None)]
    first = tree.body[0]
    if isinstance(first, ast.Expr) and isinstance(first.value, ast.Constant) and isinstance(first.value.value, str):
        edits.replace((first.lineno, first.col_offset), (first.end_lineno, first.end_col_offset),
                      doc_literal(module_doc, "") if module_doc else "")
    elif module_doc:
        edits.replace((1, 0), (1, 0), doc_literal(module_doc, "") + "\n\n")
    for name, node in stub.functions.items():
        if (None, name) in wanted:
            set_body_doc(edits, node, wanted[(None, name)])
    for cls_name, cls_node in stub.classes.items():
        if (cls_name, None) in wanted:
            set_body_doc(edits, cls_node, wanted[(cls_name, None)])
        for member, node in Stub.member_nodes(cls_node).items():
            if (cls_name, member) not in wanted:
                continue
            if isinstance(node, ast.AnnAssign):
                set_attribute_doc(edits, cls_node.body, node, wanted[(cls_name, member)])
            else:
                set_body_doc(edits, node, wanted[(cls_name, member)])
    return edits.apply()


def main(argv: list[str]) -> int:
    import korvel

    path = argv[1] if len(argv) > 1 else STUB
    with open(path, encoding="utf-8") as f:
        source = f.read()
    result = refreshed(source, korvel)
    again = refreshed(result, korvel)
    if again != result:
        print("refresh_stub_docs: the rewritten stub does not read back the same; not written", file=sys.stderr)
        return 1
    if result != source:
        with open(path, "w", encoding="utf-8") as f:
            f.write(result)
        print(f"refreshed {os.path.relpath(path)}")
    else:
        print(f"{os.path.relpath(path)} is up to date")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
