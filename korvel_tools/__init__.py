"""Tools around korvel, built only on its public surface: the ``korvel`` command, chunked and
cached rendering on any ``concurrent.futures`` executor, and notebook display."""

from korvel_tools.chunked import ChunkError, ChunkedRender, ChunkRecord, ScriptBuild, render_chunked

__all__ = ["ChunkError", "ChunkedRender", "ChunkRecord", "ScriptBuild", "render_chunked"]
