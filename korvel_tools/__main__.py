"""``python -m korvel_tools``: the ``korvel`` command."""
import sys

from korvel_tools.cli import main

sys.exit(main())
