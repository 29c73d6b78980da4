// Settings store and start-up sequence follow.
