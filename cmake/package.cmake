# Install rules and CPack settings for the desktop game.
