<?xml version='1.0' encoding='utf-8'?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>ConformPointsDlgClass</name>
    <message>
        <source>ConformPointsDlg</source>
        <translation>ConformPointsDlg</translation>
    </message>
    <message>
        <source>Confirmation</source>
        <translation>Confirmation</translation>
    </message>
    <message>
        <source>Your points have been used up, whether to recharge?</source>
        <translation>Your points have been used up, whether to recharge?</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Recharge</source>
        <translation>Recharge</translation>
    </message>
</context>
<context>
    <name>SettingInterfaceBussiness</name>
    <message>
        <source>select user info timeout</source>
        <translation>select user info timeout</translation>
    </message>
    <message>
        <source>select user info fail</source>
        <translation>select user info fail</translation>
    </message>
    <message>
        <source>remove user timeout</source>
        <translation>remove user timeout</translation>
    </message>
    <message>
        <source>remove user fail</source>
        <translation>remove user fail</translation>
    </message>
    <message>
        <source>search chatbot history timeout</source>
        <translation>search chatbot history timeout</translation>
    </message>
    <message>
        <source>search chatbot history fail</source>
        <translation>search chatbot history fail</translation>
    </message>
    <message>
        <source>get chatbot type timeout</source>
        <translation>get chatbot type timeout</translation>
    </message>
    <message>
        <source>get chatbot type fail</source>
        <translation>get chatbot type fail</translation>
    </message>
    <message>
        <source>del chat history timeout</source>
        <translation>del chat history timeout</translation>
    </message>
    <message>
        <source>del chat history fail</source>
        <translation>del chat history fail</translation>
    </message>
    <message>
        <source>get sound list timeout</source>
        <translation>get sound list timeout</translation>
    </message>
    <message>
        <source>get sound list fail</source>
        <translation>get sound list fail</translation>
    </message>
    <message>
        <source>add voice timeout</source>
        <translation>add voice timeout</translation>
    </message>
    <message>
        <source>add voice fail</source>
        <translation>add voice fail</translation>
    </message>
    <message>
        <source>edit voice timeout</source>
        <translation>edit voice timeout</translation>
    </message>
    <message>
        <source>edit voice fail</source>
        <translation>edit voice fail</translation>
    </message>
    <message>
        <source>get voice list timeout</source>
        <translation>get voice list timeout</translation>
    </message>
    <message>
        <source>get voice list fail</source>
        <translation>get voice list fail</translation>
    </message>
    <message>
        <source>delete voice timeout</source>
        <translation>delete voice timeout</translation>
    </message>
    <message>
        <source>delete voice fail</source>
        <translation>delete voice fail</translation>
    </message>
    <message>
        <source>get voice url timeout</source>
        <translation>get voice url timeout</translation>
    </message>
    <message>
        <source>get voice url fail</source>
        <translation>get voice url fail</translation>
    </message>
    <message>
        <source>search Trans history timeout</source>
        <translation>search Trans history timeout</translation>
    </message>
    <message>
        <source>search Trans history fail</source>
        <translation>search Trans history fail</translation>
    </message>
    <message>
        <source>delete trans timeout</source>
        <translation>delete trans timeout</translation>
    </message>
    <message>
        <source>delete trans fail</source>
        <translation>delete trans fail</translation>
    </message>
    <message>
        <source>get chatbot record timeout</source>
        <translation>get chatbot record timeout</translation>
    </message>
    <message>
        <source>get chatbot record fail</source>
        <translation>get chatbot record fail</translation>
    </message>
    <message>
        <source>invite Success</source>
        <translation>invite Success</translation>
    </message>
    <message>
        <source>del chat history</source>
        <translation>del chat history</translation>
    </message>
    <message>
        <source>del Success</source>
        <translation>del Success</translation>
    </message>
    <message>
        <source>add Success</source>
        <translation>add Success</translation>
    </message>
    <message>
        <source>edit Success</source>
        <translation>edit Success</translation>
    </message>
    <message>
        <source>delete voice Success</source>
        <translation>delete voice Success</translation>
    </message>
    <message>
        <source>delete trans Success</source>
        <translation>delete trans Success</translation>
    </message>
</context>
<context>
    <name>Vornelle</name>
    <message>
        <source>The server is abnormal,please contact the administrator</source>
        <translation>The server is abnormal,please contact the administrator</translation>
    </message>
</context>
<context>
    <name>WConformDlgClass</name>
    <message>
        <source>Conform</source>
        <translation>Conform</translation>
    </message>
    <message>
        <source>Confirmation</source>
        <translation>Confirmation</translation>
    </message>
    <message>
        <source>Do you want to load this template? Unsaved conversations will be lost</source>
        <translation>Do you want to load this template? Unsaved conversations will be lost</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Sure</source>
        <translation>Sure</translation>
    </message>
</context>
<context>
    <name>WConformWidgetClass</name>
    <message>
        <source>WConformWidget</source>
        <translation>WConformWidget</translation>
    </message>
    <message>
        <source>delete confirmation</source>
        <translation>delete confirmation</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Sure</source>
        <translation>Sure</translation>
    </message>
</context>
<context>
    <name>WNavbarButton</name>
    <message>
        <source>Account</source>
        <translation>Account</translation>
    </message>
    <message>
        <source>All Functions</source>
        <translation>All Functions</translation>
    </message>
    <message>
        <source>AI Setting</source>
        <translation>AI Setting</translation>
    </message>
    <message>
        <source>Team</source>
        <translation>Team</translation>
    </message>
    <message>
        <source>General Settings</source>
        <translation>General Settings</translation>
    </message>
    <message>
        <source>Refer &amp; Earn</source>
        <translation>Refer &amp; Earn</translation>
    </message>
    <message>
        <source>Support</source>
        <translation>Support</translation>
    </message>
    <message>
        <source>Point Details</source>
        <translation>Point Details</translation>
    </message>
    <message>
        <source>Contact Us</source>
        <translation>Contact Us</translation>
    </message>
    <message>
        <source>Library</source>
        <translation>Library</translation>
    </message>
    <message>
        <source>History</source>
        <translation>History</translation>
    </message>
    <message>
        <source>Sound Source</source>
        <translation>Sound Source</translation>
    </message>
    <message>
        <source>Translation</source>
        <translation>Translation</translation>
    </message>
    <message>
        <source>Voice Library</source>
        <translation>Voice Library</translation>
    </message>
    <message>
        <source>My Voice</source>
        <translation>My Voice</translation>
    </message>
    <message>
        <source>Translation History</source>
        <translation>Translation History</translation>
    </message>
    <message>
        <source>Speech Synthesis</source>
        <translation>Speech Synthesis</translation>
    </message>
</context>
<context>
    <name>WPageCtlWidgetClass</name>
    <message>
        <source>Show</source>
        <translation>Show</translation>
    </message>
    <message>
        <source>entries of 430</source>
        <translation>entries of 430</translation>
    </message>
    <message>
        <source>entries of %1</source>
        <translation>entries of %1</translation>
    </message>
</context>
</TS>