"""Tools around korvel, built only on its public surface: the ``korvel`` command, chunked and
cached rendering on any ``concurrent.futures`` executor, and notebook display."""
