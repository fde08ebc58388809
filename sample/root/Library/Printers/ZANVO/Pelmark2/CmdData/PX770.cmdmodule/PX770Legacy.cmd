<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
	<key>PaperSize</key>
	<dict>
		<key>4</key>
		<integer>3</integer>
		<key>1</key>
		<integer>1</integer>
		<key>7</key>
		<integer>17</integer>
	</dict>
	<key>Media</key>
	<dict>
		<key>1</key>
		<dict>
			<key>-1</key>
			<integer>0</integer>
		</dict>
	</dict>
</dict>
</plist>
